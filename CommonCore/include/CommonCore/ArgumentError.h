#pragma once

#include "CommonCore/FrameworkError.h"

namespace Common {

// An argument the operation cannot work with.
class ArgumentError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

} // namespace Common
