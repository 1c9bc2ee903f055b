#pragma once

#include "CommonCore/FrameworkError.h"

#include <string>
#include <string_view>

namespace Common::Fsm {

// Raised by Fsm::Start for a state name the machine does not hold.
class StateNotFoundError : public FrameworkError {
public:
    explicit StateNotFoundError(std::string_view newStateName)
        : FrameworkError("Can't find state named \"" + std::string(newStateName) + "\"."),
          stateName(newStateName) {}

    const std::string& StateName() const { return stateName; }

private:
    std::string stateName;
};

} // namespace Common::Fsm
