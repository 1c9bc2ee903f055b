#pragma once

#include "CommonCore/Detail/ShortLock.h"

namespace Common::Logger {

// The lock of the log's queues: held for one append by any number of threads at once.
using QueueLock = Common::Detail::ShortLock;

} // namespace Common::Logger
