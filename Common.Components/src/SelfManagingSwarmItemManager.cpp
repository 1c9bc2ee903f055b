#include "Common.Components/SelfManagingSwarmItemManager.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Time.h"
#include "Swarm/SwarmItem.h"

#include <algorithm>
#include <string>

namespace Common {

namespace {

// The cap of active items stops a bulk operation short; the caller asked for more than it got.
void ReportStoppedAtCap(std::string_view operation, std::string_view templateName, int32_t made,
                        int32_t asked) {
    Engine::Log::Warning(
        std::string(operation) + " of " + std::string(templateName) + " stopped after " +
        std::to_string(made) + " of " + std::to_string(asked) +
        " items: no more could be made at frame: " + std::to_string(Engine::Time::FrameCount()));
}

} // namespace

void SelfManagingSwarmItemManager::OnCreated() {
    Initialize();
}

void SelfManagingSwarmItemManager::Preload(int32_t itemPrefabIndex, int32_t preloadCount) {
    const int32_t inactiveCount = GetInactiveCount(itemPrefabIndex);
    if (inactiveCount >= preloadCount) {
        return;
    }
    preloadList.Clear();
    const int32_t missing = preloadCount - inactiveCount;
    // All of them active at once, so that each one is a new item and not the last one handed back.
    for (int32_t i = 0; i < missing; ++i) {
        SwarmItem* item = ActivateItem(itemPrefabIndex, true);
        if (!item) {
            ReportStoppedAtCap("Preload", TemplateName(itemPrefabIndex), i, missing);
            break;
        }
        preloadList.Add(Engine::Weak<SwarmItem>(item));
    }
    for (int32_t i = 0; i < preloadList.Count(); ++i) {
        if (SwarmItem* item = preloadList[i].Get()) {
            item->Kill();
        }
    }
    preloadList.Clear();
}

void SelfManagingSwarmItemManager::Reserve(int32_t itemPrefabIndex, int32_t reserveCount) {
    for (int32_t i = 0; i < reserveCount; ++i) {
        SwarmItem* item = ActivateItem(itemPrefabIndex, true);
        if (!item) {
            ReportStoppedAtCap("Reserve", TemplateName(itemPrefabIndex), i, reserveCount);
            return;
        }
        item->Recycle();
    }
}

void SelfManagingSwarmItemManager::PruneInactiveList(int32_t itemPrefabIndex, int32_t maxCount) {
    Assertion::IsTrue(maxCount > 0, "Max count can't be zero.", this);
    const int32_t inactiveCount = GetInactiveCount(itemPrefabIndex);
    // A negative maximum trims the whole stack, as 0 does, and no further.
    const int32_t excess = inactiveCount - std::max(maxCount, 0);
    if (excess > 0) {
        PruneList(itemPrefabIndex, excess);
    }
}

int32_t SelfManagingSwarmItemManager::GetInactiveCount(int32_t prefabIndex) const {
    return ListsAt(prefabIndex).InactiveCount();
}

void SelfManagingSwarmItemManager::KillAllActiveItems() {
    for (size_t index = 0; index < _prefabItemLists.size(); ++index) {
        SwarmItemList& active = _prefabItemLists[index].activeItems;
        for (SwarmItemList::Node node = active.First(); node != SwarmItemList::END;) {
            // Taken first: handing the item back removes its node.
            const SwarmItemList::Node next = active.Next(node);
            if (SwarmItem* item = active.ItemAt(node)) {
                DeactiveItem(item);
            } else {
                active.RemoveNode(node); // destroyed elsewhere while active
            }
            node = next;
        }
    }
}

} // namespace Common
