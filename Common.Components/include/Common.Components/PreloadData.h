#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Common {

// How many inactive items of a template a PrefabManager makes ready shortly after its creation.
class PreloadData {
public:
    PreloadData() = default;
    PreloadData(std::string newPrefabName, int32_t newPreloadCount)
        : prefabName(std::move(newPrefabName)), preloadCount(newPreloadCount) {}

    const std::string& PrefabName() const { return prefabName; }
    int32_t PreloadCount() const { return preloadCount; }

    void Set(std::string newPrefabName, int32_t newPreloadCount) {
        prefabName = std::move(newPrefabName);
        preloadCount = newPreloadCount;
    }

private:
    std::string prefabName;
    int32_t preloadCount = 0;
};

} // namespace Common
