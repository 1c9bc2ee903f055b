#pragma once

#include "CommonCore/SimpleList.h"
#include "Engine/Core/Object.h"
#include "Swarm/SwarmItemManager.h"

#include <cstdint>

class SwarmItem;

namespace Common {

// The SwarmItemManager that a PrefabManager drives: it initializes itself at creation and adds bulk
// operations. It has no per-frame step, so it never runs FrameUpdate: a delayed prune stays pending
// until an activation calls it off or PruneList is called.
class SelfManagingSwarmItemManager : public SwarmItemManager {
public:
    // Makes the template's inactive pool hold preloadCount items, making only the ones missing.
    void Preload(int32_t itemPrefabIndex, int32_t preloadCount);
    // Adds reserveCount new inactive items, whatever the pool already holds.
    void Reserve(int32_t itemPrefabIndex, int32_t reserveCount);
    // Destroys the inactive items beyond maxCount, the most recently returned first.
    void PruneInactiveList(int32_t itemPrefabIndex, int32_t maxCount);
    int32_t GetInactiveCount(int32_t prefabIndex) const;
    // Moves every active item into its inactive pool without changing its state: the items stay
    // Active and switched on while they lie there.
    void KillAllActiveItems();

protected:
    void OnCreated() override;

private:
    // Scratch of Preload, empty between calls; kept so that a preload reuses its storage.
    SimpleList<Engine::Weak<SwarmItem>> preloadList;
};

} // namespace Common
