#pragma once

#include "Engine/Core/StackTrace.h"

#include <stdexcept>
#include <string>

namespace Common {

// Base of the framework's run-time misuse errors. what() is exactly the fixed message of the misuse;
// the stack where it was made travels with it, for the engine's log.
class FrameworkError : public std::runtime_error, public Engine::TracedError {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Common
