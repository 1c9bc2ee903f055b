#pragma once

#include "CommonCore/FrameworkError.h"

#include <string>
#include <string_view>

namespace Common {

// Raised when a pool is asked for a template by a name it does not know.
class UnknownPrefabError : public FrameworkError {
public:
    explicit UnknownPrefabError(std::string_view newPrefabName)
        : FrameworkError("No prefab is named \"" + std::string(newPrefabName) + "\""),
          prefabName(newPrefabName) {}

    const std::string& PrefabName() const { return prefabName; }

private:
    std::string prefabName;
};

} // namespace Common
