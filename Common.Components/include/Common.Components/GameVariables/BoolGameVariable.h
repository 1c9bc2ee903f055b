/*
 * Feeds GameVariable's cached Value from the static boolean query.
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
    explicit BoolGameVariable(std::string key) : GameVariable(std::move(key)) {}

protected:
    // Runs on the first Value call, so a provider must be registered by then.
    bool ResolveValue(const std::string& key) override { return GameVariablesQuery::GetBool(key); }
};

} // namespace Common
