#pragma once

#include "CommonCore/FrameworkError.h"

namespace Common {

// A stream ended before the bytes it promised could be read.
class EndOfStreamError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

} // namespace Common
