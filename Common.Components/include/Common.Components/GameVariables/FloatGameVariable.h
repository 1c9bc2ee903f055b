/*
 * Feeds GameVariable's cached Value from the static float query.
 */
#pragma once

#include "Common.Components/GameVariables/GameVariable.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"

#include <string>
#include <utility>

namespace Common {

// A floating-point game variable.
class FloatGameVariable final : public GameVariable<float> {
public:
    explicit FloatGameVariable(std::string key) : GameVariable(std::move(key)) {}

protected:
    // If this throws, Value leaves valueResolved false, so the next call asks again.
    float ResolveValue(const std::string& key) override { return GameVariablesQuery::GetFloat(key); }
};

} // namespace Common
