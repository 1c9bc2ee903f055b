#pragma once

#include "CommonCore/FrameworkError.h"

namespace Common::Fsm {

// Raised when an action changes, or asks to change, the machine's state from its OnExit.
class StateChangeOnExitError : public FrameworkError {
public:
    StateChangeOnExitError() : FrameworkError("State cannot be changed on exit of the specified state.") {}
};

} // namespace Common::Fsm
