#pragma once

#include "Swarm/SwarmItemList.h"

#include "Engine/Core/Object.h"

#include <cstdint>
#include <vector>

class SwarmItem;

// The items of one template that a SwarmItemManager keeps.
struct PrefabItemLists {
    // Active items in order of activation.
    SwarmItemList activeItems;
    // Inactive items as a stack (the back is the top): the one returned last is handed out, and
    // pruned, first. Entries are weak: an item destroyed elsewhere reads as missing and is dropped.
    std::vector<Engine::Weak<SwarmItem>> inactiveItems;
    // Greater than 0 while a delayed prune is pending, otherwise 0.
    float inactivePruneTimeLeft = 0.0f;

    int32_t ActiveCount() const { return activeItems.Count(); }
    int32_t InactiveCount() const { return static_cast<int32_t>(inactiveItems.size()); }
    int32_t ItemCount() const { return ActiveCount() + InactiveCount(); }
};
