#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Common {

// Game variables by key, as strings; conversion happens on lookup.
class GameVariableSet {
public:
    // A new default. A key already present is a set-up fault ("Duplicate entry: " + key); the value
    // is stored in any case, so the later one wins.
    void Add(std::string key, std::string value);

    // An override of a default. A key not present is a set-up fault ("AssertionError"); the value is
    // stored in any case.
    void Set(std::string key, std::string value);

    // Throws ArgumentError "Game variable not found: <key>" for a key that is not present.
    const std::string& Get(std::string_view key) const;

    bool Contains(std::string_view key) const { return variables.contains(key); }
    int32_t Count() const { return static_cast<int32_t>(variables.size()); }
    // Every variable by key, in key order.
    const std::map<std::string, std::string, std::less<>>& All() const { return variables; }

private:
    std::map<std::string, std::string, std::less<>> variables;
};

} // namespace Common
