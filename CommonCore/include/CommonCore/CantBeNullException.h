#pragma once

#include "CommonCore/FrameworkError.h"

#include <string>

namespace Common {

// Raised where a missing reference cannot be carried on with.
class CantBeNullException : public FrameworkError {
public:
    explicit CantBeNullException(const std::string& itemName) : FrameworkError(itemName + " can't be null") {}
};

} // namespace Common
