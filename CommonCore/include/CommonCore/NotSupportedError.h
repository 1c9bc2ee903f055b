#pragma once

#include "CommonCore/FrameworkError.h"

namespace Common {

// An operation the object does not offer, or cannot offer over what it was given.
class NotSupportedError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

} // namespace Common
