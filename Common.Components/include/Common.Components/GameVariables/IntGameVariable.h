#pragma once

#include "Common.Components/GameVariables/GameVariable.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Common {

// A 32-bit integer game variable.
class IntGameVariable final : public GameVariable<int32_t> {
public:
    explicit IntGameVariable(std::string lookupKey) : GameVariable(std::move(lookupKey)) {}

protected:
    int32_t ResolveValue(const std::string& lookupKey) override {
        return GameVariablesQuery::GetInt(lookupKey);
    }
};

} // namespace Common
