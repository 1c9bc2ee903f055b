/*
 * Feeds GameVariable's cached Value from the static string query.
 */
#pragma once

#include "Common.Components/GameVariables/GameVariable.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"

#include <string>
#include <utility>

namespace Common {

// A string game variable.
class StringGameVariable final : public GameVariable<std::string> {
public:
    explicit StringGameVariable(std::string key) : GameVariable(std::move(key)) {}

protected:
    // Returned by value; Value moves it into the cache and hands out a reference to that.
    std::string ResolveValue(const std::string& key) override { return GameVariablesQuery::Get(key); }
};

} // namespace Common
