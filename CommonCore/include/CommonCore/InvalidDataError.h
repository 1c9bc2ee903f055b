#pragma once

#include "CommonCore/FrameworkError.h"

namespace Common {

// Input bytes that cannot be what they claim to be (for example, text that is not in its encoding).
class InvalidDataError : public FrameworkError {
public:
    using FrameworkError::FrameworkError;
};

} // namespace Common
