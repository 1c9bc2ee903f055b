#pragma once

#include "Common.Components/GameVariables/GameVariableOverrideResolver.h"

#include <optional>
#include <string>
#include <utility>

namespace Common {

// An override resolver whose answer is set from outside, for example from the command line's
// "--variables-override ID". Until an id is set it answers none, and the file decides.
class SettableOverrideResolver final : public GameVariableOverrideResolver {
public:
    void SetOverrideId(std::optional<std::string> id) { overrideId = std::move(id); }
    const std::optional<std::string>& OverrideId() const { return overrideId; }

    std::optional<std::string> ResolveOverride() override { return overrideId; }

private:
    std::optional<std::string> overrideId;
};

} // namespace Common
