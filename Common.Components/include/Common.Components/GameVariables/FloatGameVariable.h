/*
 * Supplies the float lookup behind the base class's cached Value, so the query and its text
 * conversion are not repeated every frame.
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
    explicit FloatGameVariable(std::string lookupKey) : GameVariable(std::move(lookupKey)) {}

protected:
    float ResolveValue(const std::string& lookupKey) override {
        // An exception here leaves Value before valueResolved is set, so nothing is kept and the
        // next call asks again.
        return GameVariablesQuery::GetFloat(lookupKey);
    }
};

} // namespace Common
