#pragma once

#include <stdexcept>
#include <string>

namespace Common {

// Base of the framework's run-time misuse errors. what() is exactly the fixed message of the misuse.
class FrameworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Common
