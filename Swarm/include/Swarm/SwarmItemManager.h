#pragma once

#include "Swarm/PrefabItem.h"
#include "Swarm/PrefabItemLists.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <string_view>
#include <vector>

class SwarmItem;

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

// Pools of reusable scene objects, one per object template, addressed by template index. A request
// hands out an inactive item of the template when there is one and makes a new one otherwise; a
// returned item is switched off and parked under the inactive container. Per template the number of
// active items can be capped, and the inactive pool is thinned out when too large a share lies idle.
//
// Initialize must run once before anything else; the manager does not call it by itself.
class SwarmItemManager : public Engine::Component {
public:
    using PrefabItem = ::PrefabItem;
    using PrefabItemLists = ::PrefabItemLists;

    // Configuration, set by the scene builder.
    bool debugEvents = false;
    // The index into this list is the template index used everywhere.
    std::vector<PrefabItem> itemPrefabs;

    virtual void Initialize();
    // The same as ActivateItem(0, false).
    virtual SwarmItem* ActivateItem();
    // An active item of the template, or nullptr when the template's cap is reached (or the template
    // cannot make items). With forceInstantiate a new item is always made.
    virtual SwarmItem* ActivateItem(int32_t itemPrefabIndex, bool forceInstantiate);
    // Takes an item back into its template's inactive pool without changing its state; callers
    // return items through SwarmItem::Kill or Recycle, which set the state first.
    virtual void DeactiveItem(SwarmItem* item);
    // Counts pending prune delays down; for an owner that calls it once per frame.
    virtual void FrameUpdate();

    // Items handed out and not yet returned, over every template.
    int32_t ActiveItemCount() const {
        int32_t count = 0;
        for (const PrefabItemLists& lists : _prefabItemLists) {
            count += lists.ActiveCount();
        }
        return count;
    }

    // Destroys the given share of the template's inactive items and calls off its pending delay.
    void PruneList(int32_t itemPrefabIndex, float prunePercentage);

    // The containers; nullptr once destroyed.
    Engine::Transform* ActiveParentTransform() const;
    Engine::Transform* InactiveParentTransform() const;

protected:
    // A new item of the template, Inactive; nullptr when the template is missing or has no SwarmItem.
    virtual SwarmItem* InstantiateItem(int32_t itemPrefabIndex);
    // Destroys up to pruneCount of the template's inactive items, the most recently returned first.
    void PruneList(int32_t itemPrefabIndex, int32_t pruneCount);

    // Throws ArgumentError for an index outside the template list.
    PrefabItemLists& ListsAt(int32_t itemPrefabIndex);
    const PrefabItemLists& ListsAt(int32_t itemPrefabIndex) const;
    // The template's name, or empty when it has no template.
    std::string_view TemplateName(int32_t itemPrefabIndex) const;

    std::vector<PrefabItemLists> _prefabItemLists;

private:
    void PrepareInactiveItems();
    void PrepareActiveItems();
    Engine::SceneObject& MakeContainer(const char* name);
    static void SetItemParentTransform(SwarmItem* item, Engine::Transform* parentTransform);

    // Held through their scene objects so that a destroyed container reads as missing.
    Engine::Weak<Engine::SceneObject> activeParentTransform;
    Engine::Weak<Engine::SceneObject> _inactiveParentTransform;
    // Items made and not yet destroyed by a prune, over all templates; numbers new items.
    int32_t _itemCount = 0;
};
