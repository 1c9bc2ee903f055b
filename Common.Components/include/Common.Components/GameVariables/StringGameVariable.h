#pragma once

#include "Common.Components/GameVariables/GameVariable.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"

#include <string>
#include <utility>

namespace Common {

// A string game variable.
class StringGameVariable final : public GameVariable<std::string> {
public:
    explicit StringGameVariable(std::string lookupKey) : GameVariable(std::move(lookupKey)) {}

protected:
    std::string ResolveValue(const std::string& lookupKey) override {
        return GameVariablesQuery::Get(lookupKey);
    }
};

} // namespace Common
