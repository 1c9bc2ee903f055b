/*
 * Stores game variables as text under unique keys, where Add expects a new key and Set an existing
 * one; both assert when that does not hold, yet still store the value.
 */
#include "Common.Components/GameVariables/GameVariableSet.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/Assertion.h"

#include <utility>

namespace Common {

void GameVariableSet::Add(std::string key, std::string value) {
    if (auto found = variables.find(key); found != variables.end()) {
        Assertion::IsTrue(false, "Duplicate entry: " + key);
        found->second = std::move(value);
        return;
    }
    variables.emplace(std::move(key), std::move(value));
}

// A missing key is created after the assertion, so a later Get finds it.
void GameVariableSet::Set(std::string key, std::string value) {
    auto found = variables.find(key);
    Assertion::IsTrue(found != variables.end());
    if (found != variables.end()) {
        found->second = std::move(value);
    } else {
        variables.emplace(std::move(key), std::move(value));
    }
}

// Throws for an unknown key. The result refers to the stored string, so a later Set of that key
// changes what the caller sees.
const std::string& GameVariableSet::Get(std::string_view key) const {
    auto found = variables.find(key);
    if (found == variables.end()) {
        throw ArgumentError("Game variable not found: " + std::string(key));
    }
    return found->second;
}

} // namespace Common
