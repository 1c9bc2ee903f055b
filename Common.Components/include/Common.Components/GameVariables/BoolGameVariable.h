/*
 * Fetches a boolean through the static game-variable query when the base class first needs it; the
 * base then keeps the result until Reset.
 */
#pragma once

#include "Common.Components/GameVariables/GameVariable.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"

#include <string>
#include <utility>

namespace Common {

// A boolean game variable.
class BoolGameVariable final : public GameVariable<bool> {
public:
    explicit BoolGameVariable(std::string lookupKey) : GameVariable(std::move(lookupKey)) {}

protected:
    bool ResolveValue(const std::string& lookupKey) override {
        // A provider must be registered by the first Value call, not at construction, which only
        // stores the key.
        return GameVariablesQuery::GetBool(lookupKey);
    }
};

} // namespace Common
