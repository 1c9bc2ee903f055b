#pragma once

#include "Common.Components/PreloadData.h"
#include "Common.Components/PruneData.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Common {

class SelfManagingSwarmItemManager;

// The front of a pool of scene objects that game code uses: it addresses the templates of one
// SelfManagingSwarmItemManager by name, preloads configured templates one frame after its creation and,
// on request, trims the inactive pools of configured templates, one template per frame.
class PrefabManager : public Engine::Component {
public:
    using PreloadData = Common::PreloadData;
    using PruneData = Common::PruneData;

    // Configuration, set by the scene builder.
    Engine::Weak<SelfManagingSwarmItemManager> itemManager;
    std::vector<PreloadData> preloadDataList;
    std::vector<PruneData> pruneDataList;

    SelfManagingSwarmItemManager* ItemManager() const;
    // The number of templates of the item manager, those of repeated names included.
    int32_t PrefabCount() const;

    // An active item of the named template, or nullptr when its cap of active items is reached.
    // An unknown name is logged (the name itself) and throws UnknownPrefabError.
    Engine::SceneObject* Request(std::string_view prefabName);
    // As above, then placed at the world position and rotation.
    Engine::SceneObject* Request(std::string_view prefabName, Engine::Vector3 position,
                                 Engine::Quaternion rotation);
    Engine::SceneObject* Request(int32_t prefabIndex);

    // Exact, case-sensitive names.
    bool ContainsPrefab(std::string_view prefabName) const;
    // Unknown names are logged ("AssertionError") and throw UnknownPrefabError.
    void Preload(std::string_view prefabName, int32_t count);
    int32_t GetInactiveCount(std::string_view prefabName) const;
    void Reserve(std::string_view prefabName, int32_t count);
    void KillAllActiveItems();

    // Starts trimming over the prune list as it is now: the first entry in this frame, the next one a
    // frame later, and so on. Several trims may run at once.
    void Prune();

    void SetPreloadDataList(std::vector<PreloadData> dataList) { preloadDataList = std::move(dataList); }
    void SetPruneDataList(std::vector<PruneData> dataList) { pruneDataList = std::move(dataList); }

protected:
    void OnCreated() override;

private:
    // Lookups by string_view without making a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // Asserts with the given message that the name is known, then throws for an unknown one.
    int32_t IndexOf(std::string_view prefabName, std::string_view assertionMessage) const;
    // Throws UnknownPrefabError without asserting.
    int32_t IndexOf(std::string_view prefabName) const;
    SelfManagingSwarmItemManager& RequiredItemManager() const;

    Engine::Routine PreloadRoutine();
    Engine::Routine PruneRoutine(std::vector<PruneData> dataList);

    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> nameToIndexMapping;
};

} // namespace Common
