#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Common {

// The most inactive items of a template that a PrefabManager's trimming keeps.
class PruneData {
public:
    PruneData() = default;
    PruneData(std::string newPrefabName, int32_t newMaxInactiveCount)
        : maxInactiveCount(newMaxInactiveCount), prefabName(std::move(newPrefabName)) {}

    const std::string& PrefabName() const { return prefabName; }
    int32_t MaxInactiveCount() const { return maxInactiveCount; }

    void Set(std::string newPrefabName, int32_t newMaxInactiveCount) {
        prefabName = std::move(newPrefabName);
        maxInactiveCount = newMaxInactiveCount;
    }

private:
    int32_t maxInactiveCount = 0;
    std::string prefabName;
};

} // namespace Common
