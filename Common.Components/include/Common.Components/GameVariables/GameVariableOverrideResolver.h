#pragma once

#include <optional>
#include <string>

namespace Common {

// A data asset that picks the override set of the game variables in place of the file's own choice.
class GameVariableOverrideResolver {
public:
    virtual ~GameVariableOverrideResolver() = default;

    // The id of the override set to apply; none leaves the choice to the file's useOverride attribute.
    // An empty id applies the set whose id is empty, if there is one.
    virtual std::optional<std::string> ResolveOverride() = 0;

protected:
    GameVariableOverrideResolver() = default;
    GameVariableOverrideResolver(const GameVariableOverrideResolver&) = default;
    GameVariableOverrideResolver& operator=(const GameVariableOverrideResolver&) = default;
};

} // namespace Common
