/*
 * Hands out pooled objects by template name or by index. OnCreated maps each template's name to
 * its index in the item manager's list; the calls that take a name turn it into that index and
 * pass it on to the item manager, which does the pooling. Preloading and pruning run as routines
 * that span frames. The stored indices hold only while itemPrefabs keeps its order, so the list
 * has to be complete before OnCreated runs.
 */
#include "Common.Components/PrefabManager.h"

#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Common.Components/UnknownPrefabError.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Swarm/SwarmItem.h"

#include <string>

namespace Common {

void PrefabManager::OnCreated() {
    // Without an item manager the fault is logged, the mapping is left empty and no preload is
    // started.
    if (!Assertion::NotNull(itemManager, this)) {
        return;
    }
    nameToIndexMapping.clear();
    const std::vector<SwarmItemManager::PrefabItem>& prefabs = itemManager->itemPrefabs;
    for (size_t i = 0; i < prefabs.size(); ++i) {
        // A later template of the same name wins.
        if (prefabs[i].prefab) {
            // With the same name at indices 0 and 2, the name leads to 2, and the template at 0
            // can be requested by index only.
            nameToIndexMapping.insert_or_assign(prefabs[i].prefab->Name(), static_cast<int32_t>(i));
        }
    }
    StartRoutine(PreloadRoutine());
}

Engine::Routine PrefabManager::PreloadRoutine() {
    // Preloading activates items through the item manager, whose own OnCreated calls Initialize;
    // waiting a frame leaves room for that step to come after this one.
    co_await Engine::NextFrame{};
    // All in one frame, so that no template is made during play.
    for (const PreloadData& data : preloadDataList) {
        // An unknown name throws out of the routine, so the entries after it are not preloaded.
        Preload(data.PrefabName(), data.PreloadCount());
    }
}

SelfManagingSwarmItemManager* PrefabManager::ItemManager() const {
    return itemManager.Get();
}

int32_t PrefabManager::PrefabCount() const {
    SelfManagingSwarmItemManager* manager = itemManager.Get();
    // Reads as 0 without an item manager, where RequiredItemManager would throw.
    return manager ? static_cast<int32_t>(manager->itemPrefabs.size()) : 0;
}

SelfManagingSwarmItemManager& PrefabManager::RequiredItemManager() const {
    SelfManagingSwarmItemManager* manager = itemManager.Get();
    if (!manager) {
        throw CantBeNullException("itemManager");
    }
    return *manager;
}

int32_t PrefabManager::IndexOf(std::string_view prefabName) const {
    auto found = nameToIndexMapping.find(prefabName);
    if (found == nameToIndexMapping.end()) {
        throw UnknownPrefabError(prefabName);
    }
    return found->second;
}

int32_t PrefabManager::IndexOf(std::string_view prefabName, std::string_view assertionMessage) const {
    // The assertion only logs; for an unknown name it is the lookup below that throws and stops
    // the caller.
    Assertion::IsTrue(ContainsPrefab(prefabName), assertionMessage, this);
    return IndexOf(prefabName);
}

Engine::SceneObject* PrefabManager::Request(std::string_view prefabName) {
    // The name doubles as the assertion message, so the log shows which template was asked for.
    return Request(IndexOf(prefabName, prefabName));
}

Engine::SceneObject* PrefabManager::Request(std::string_view prefabName, Engine::Vector3 position,
                                            Engine::Quaternion rotation) {
    Engine::SceneObject* object = Request(prefabName);
    if (object) {
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(rotation);
    }
    return object;
}

Engine::SceneObject* PrefabManager::Request(int32_t prefabIndex) {
    SelfManagingSwarmItemManager& manager = RequiredItemManager();
    SwarmItem* item = manager.ActivateItem(prefabIndex, false);
    if (!item) {
        // At the template's cap of active items; the caller gets nothing and must cope.
        const Engine::ObjectTemplate* prefab = manager.itemPrefabs[static_cast<size_t>(prefabIndex)].prefab;
        Engine::Log::Warning("No item of " + (prefab ? prefab->Name() : std::to_string(prefabIndex)) +
                             " could be handed out at frame: " + std::to_string(Engine::Time::FrameCount()));
        return nullptr;
    }
    return &item->Owner();
}

bool PrefabManager::ContainsPrefab(std::string_view prefabName) const {
    return nameToIndexMapping.find(prefabName) != nameToIndexMapping.end();
}

void PrefabManager::Preload(std::string_view prefabName, int32_t count) {
    const int32_t index = IndexOf(prefabName, Assertion::DEFAULT_MESSAGE);
    // The count is a target for inactive items, not a number to add: with 3 inactive and a count
    // of 5, 2 more are made.
    RequiredItemManager().Preload(index, count);
}

int32_t PrefabManager::GetInactiveCount(std::string_view prefabName) const {
    const int32_t index = IndexOf(prefabName, Assertion::DEFAULT_MESSAGE);
    return RequiredItemManager().GetInactiveCount(index);
}

void PrefabManager::Reserve(std::string_view prefabName, int32_t count) {
    const int32_t index = IndexOf(prefabName, Assertion::DEFAULT_MESSAGE);
    RequiredItemManager().Reserve(index, count);
}

void PrefabManager::KillAllActiveItems() {
    RequiredItemManager().KillAllActiveItems();
}

void PrefabManager::Prune() {
    StartRoutine(PruneRoutine(pruneDataList));
}

// The list is taken by value because the routine outlives the call that starts it; later changes
// to pruneDataList don't reach a run in progress.
Engine::Routine PrefabManager::PruneRoutine(std::vector<PruneData> dataList) {
    for (const PruneData& data : dataList) {
        const int32_t index = IndexOf(data.PrefabName());
        RequiredItemManager().PruneInactiveList(index, data.MaxInactiveCount());
        // One template is trimmed per frame, which spreads the cost: three entries are handled
        // over three frames.
        co_await Engine::NextFrame{};
    }
}

} // namespace Common
