#pragma once

#include "CommonCore/FrameworkError.h"

namespace Common {

// Raised when an operation is asked for in a state that cannot carry it out.
class InvalidOperationError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

} // namespace Common
