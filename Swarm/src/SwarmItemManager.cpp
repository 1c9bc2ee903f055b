/*
 * Moves pooled items between an active list and an idle stack per template. Activation pops the
 * newest idle item or makes one, lists it as active, reparents it and then switches it on; a
 * return takes it off the active list, stacks it and may start a prune delay. FrameUpdate runs
 * that delay down until PruneList destroys a share of the idle items, unless an activation brings
 * the idle share below the threshold first. The delay field doubles as the state: above 0 it is
 * pending, at exactly 0 it is not. Initialize sizes the lists to the templates, so the template
 * list must not shrink afterwards.
 */
#include "Swarm/SwarmItemManager.h"

#include "Swarm/SwarmItem.h"
#include "SwarmLogLine.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view CLONE_SUFFIX = "(Clone)";

void PlaceAtOrigin(Engine::Transform& transform) {
    transform.SetLocalPosition(Engine::Vector3{0, 0, 0});
    transform.SetLocalRotation(Engine::Quaternion::Identity());
    transform.SetLocalScale(Engine::Vector3{1, 1, 1});
}

// "[0002] Customer": the number zero-padded to at least four digits, then the template's copy name
// with every "(Clone)" taken out.
std::string ItemName(int32_t number, std::string copyName) {
    for (size_t at = copyName.find(CLONE_SUFFIX); at != std::string::npos;
         at = copyName.find(CLONE_SUFFIX, at)) {
        copyName.erase(at, CLONE_SUFFIX.size());
    }
    // Widened to 64 bits first, because the absolute value of the lowest 32-bit number does not
    // fit in 32 bits. The sign goes in front of the padding, so -7 gives "[-0007] ".
    std::string digits = std::to_string(std::abs(static_cast<int64_t>(number)));
    if (digits.size() < 4) {
        digits.insert(0, 4 - digits.size(), '0');
    }
    std::string name;
    name.reserve(digits.size() + copyName.size() + 4);
    name.push_back('[');
    if (number < 0) {
        name.push_back('-');
    }
    name.append(digits).append("] ").append(copyName);
    return name;
}

// Converted before dividing, since whole-number division would give 0 for any part smaller than
// the whole: 3 of 4 has to come out as 0.75.
float Ratio(int32_t part, int32_t whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

} // namespace

void SwarmItemManager::Initialize() {
    if (itemPrefabs.empty()) {
        Engine::Log::Info("WARNING! No Item Prefabs exists for " + Owner().Name() + " -- Errors will occur.");
    }
    // At a threshold of 0 every return meets it and no activation can fall below it. A prune share
    // of 0 turns automatic pruning off, and one above 1 is held at the whole idle stack.
    for (PrefabItem& item : itemPrefabs) {
        item.inactiveThreshold = std::clamp(item.inactiveThreshold, 0.0f, 1.0f);
        item.inactivePrunePercentage = std::clamp(item.inactivePrunePercentage, 0.0f, 1.0f);
    }
    // Cleared first so that each template starts with fresh lists; resize alone would keep the
    // entries already there.
    _prefabItemLists.clear();
    _prefabItemLists.resize(itemPrefabs.size());
    PrepareActiveItems();
    PrepareInactiveItems();
}

SwarmItem* SwarmItemManager::ActivateItem() {
    return ActivateItem(0, false);
}

// The cap is tested before forceInstantiate is looked at, so a forced request is refused at the
// cap too; forcing only skips the idle stack. A bad index throws from ListsAt before anything has
// changed.
SwarmItem* SwarmItemManager::ActivateItem(int32_t itemPrefabIndex, bool forceInstantiate) {
    PrefabItemLists& lists = ListsAt(itemPrefabIndex);
    const PrefabItem& config = itemPrefabs[static_cast<size_t>(itemPrefabIndex)];

    // A cap of 0 or less means no limit.
    if (config.maxItemCount > 0 && lists.ActiveCount() == config.maxItemCount) {
        // Items destroyed elsewhere while active would otherwise hold their places under the cap for
        // good; they are only looked for here, so a hand-out below the cap walks nothing.
        lists.activeItems.RemoveDestroyed();
        if (lists.ActiveCount() == config.maxItemCount) {
            if (debugEvents) {
                SwarmLogLine::Write("Could not activate item because the count [", lists.ActiveCount(),
                                    "] is at the maximum number for this item type");
            }
            return nullptr;
        }
    }

    SwarmItem* item = nullptr;
    if (!forceInstantiate) {
        while (!item && !lists.inactiveItems.empty()) {
            SwarmItem* popped = lists.inactiveItems.back().Get();
            // Popped before it is examined, so a dead entry leaves the stack as well and the loop
            // goes on to the next one.
            lists.inactiveItems.pop_back();
            // Destroyed by a scene change or by other code meanwhile (or about to be): dropped.
            if (popped && !popped->Owner().IsDestroyPending()) {
                item = popped;
            }
        }
    }

    if (!item) {
        item = InstantiateItem(itemPrefabIndex);
        if (!item) {
            return nullptr;
        }
        lists.activeItems.AddLast(item);
        if (debugEvents) {
            SwarmLogLine::Write("Instantiated a new item ", item->Owner().Name());
        }
    } else {
        lists.activeItems.AddLast(item);
        if (debugEvents) {
            SwarmLogLine::Write("Recycled item ", item->Owner().Name());
        }
    }

    // The container can be destroyed while the manager lives on. SetItemParentTransform throws on
    // a missing parent, so it is rebuilt first.
    if (!activeParentTransform.IsAlive()) {
        PrepareActiveItems();
    }
    SetItemParentTransform(item, ActiveParentTransform());
    // Switched on last, when the item is already listed and placed, so OnStateChange finds it
    // under the active container.
    item->SetState(SwarmItem::STATE::Active);

    if (lists.inactivePruneTimeLeft > 0.0f) {
        const float ratio = Ratio(lists.InactiveCount(), lists.ItemCount());
        // The share is taken after this hand-out. With a threshold of 0.5, 4 idle of 10 gives 0.4
        // and stops the delay; 5 of 10 gives 0.5 and lets it run, in line with the >= that starts
        // it in DeactiveItem.
        if (ratio < config.inactiveThreshold) {
            if (debugEvents) {
                SwarmLogLine::Write("Dropped below inactive threshold [", config.inactiveThreshold * 100.0f,
                                    "%] for ", TemplateName(itemPrefabIndex),
                                    " list before timer expired. Stopping prune timer");
            }
            lists.inactivePruneTimeLeft = 0.0f;
        }
    }
    return item;
}

SwarmItem* SwarmItemManager::InstantiateItem(int32_t itemPrefabIndex) {
    // Indexed without a check: ActivateItem has already passed the index through ListsAt, and a
    // derived class calling this directly has to do the same.
    const Engine::ObjectTemplate* prefab = itemPrefabs[static_cast<size_t>(itemPrefabIndex)].prefab;
    if (!prefab) {
        Common::Assertion::IsTrue(false,
                                  "The item prefab at index " + std::to_string(itemPrefabIndex) + " of " +
                                      Owner().Name() + " has no object template",
                                  this);
        return nullptr;
    }
    Engine::SceneObject& object = Engine::MakeFromTemplate(*prefab);
    auto* item = object.GetComponent<SwarmItem>();
    if (!item) {
        Common::Assertion::IsTrue(false,
                                  "The object template " + prefab->Name() +
                                      " has no SwarmItem component, so it cannot be pooled",
                                  this);
        // Not left behind as a stray, unpooled object in the scene.
        Engine::Destroy(object);
        return nullptr;
    }
    // The count is read before it is raised, so the first item is number 0. A prune lowers it
    // again and numbers can recur, which makes the name a label for people, not a key.
    object.SetName(ItemName(_itemCount, object.Name()));
    item->Initialize(this, itemPrefabIndex, debugEvents);
    ++_itemCount;
    return item;
}

// Used for both directions. The local position, rotation and scale are reset on each move, so a
// caller places an item after activating it. The hook runs last and sees the item under its new
// parent.
void SwarmItemManager::SetItemParentTransform(SwarmItem* item, Engine::Transform* parentTransform) {
    if (!item) {
        throw Common::CantBeNullException("item");
    }
    if (!parentTransform) {
        throw Common::CantBeNullException("parentTransform");
    }
    Engine::Transform& transform = item->ThisTransform();
    transform.SetParent(parentTransform, false);
    PlaceAtOrigin(transform);
    item->OnSetParentTransform();
}

void SwarmItemManager::DeactiveItem(SwarmItem* item) {
    if (!item) {
        throw Common::CantBeNullException("SwarmItem");
    }
    const int32_t itemPrefabIndex = item->PrefabIndex();
    PrefabItemLists& lists = ListsAt(itemPrefabIndex);
    const PrefabItem& config = itemPrefabs[static_cast<size_t>(itemPrefabIndex)];

    // An item that was not active may be coming back a second time. Stacked twice, it would later be
    // handed out to two callers at once, so a second return is ignored. Only this unusual path
    // searches the stack.
    if (!lists.activeItems.Remove(*item)) {
        const Engine::ObjectId itemId = item->Id();
        const bool alreadyInactive =
            std::any_of(lists.inactiveItems.begin(), lists.inactiveItems.end(),
                        [itemId](const Engine::Weak<SwarmItem>& entry) { return entry.Id() == itemId; });
        // An item found in neither place, such as one made but never handed out, is not refused:
        // it joins the idle stack below.
        if (alreadyInactive) {
            if (debugEvents) {
                SwarmLogLine::Write("Ignored a second return of ", item->Owner().Name());
            }
            return;
        }
    }
    lists.inactiveItems.emplace_back(item);
    SetItemParentTransform(item, InactiveParentTransform());
    if (debugEvents) {
        SwarmLogLine::Write("Deactivated ", item->Owner().Name());
    }

    // A delay already pending is left alone, so further returns do not push the prune back.
    if (lists.inactivePruneTimeLeft == 0.0f && config.inactivePrunePercentage > 0.0f) {
        const float ratio = Ratio(lists.InactiveCount(), lists.ItemCount());
        if (ratio >= config.inactiveThreshold) {
            if (debugEvents) {
                SwarmLogLine::Write("Inactive threshold [", config.inactiveThreshold * 100.0f,
                                    "%] reached for ", TemplateName(itemPrefabIndex),
                                    " list. Starting prune timer [", config.inactivePruneTimer, " seconds]");
            }
            // A negative delay would leave the template pending for good, never pruned and never
            // tested again; it prunes at once like 0.
            if (config.inactivePruneTimer > 0.0f) {
                lists.inactivePruneTimeLeft = config.inactivePruneTimer;
            } else {
                // The stack is pruned from its newest end, so the item just returned is the first
                // to go.
                PruneList(itemPrefabIndex, config.inactivePrunePercentage);
            }
        }
    }
}

void SwarmItemManager::FrameUpdate() {
    for (size_t i = 0; i < _prefabItemLists.size(); ++i) {
        PrefabItemLists& lists = _prefabItemLists[i];
        if (lists.inactivePruneTimeLeft > 0.0f) {
            lists.inactivePruneTimeLeft -= Engine::Time::DeltaTime();
            // With 0.03 s left and frames of 0.02 s, the first frame leaves 0.01 and the second
            // goes below 0 and prunes. PruneList then sets the field to exactly 0, which
            // DeactiveItem needs to see before it can start another delay.
            if (lists.inactivePruneTimeLeft <= 0.0f) {
                PruneList(static_cast<int32_t>(i), itemPrefabs[i].inactivePrunePercentage);
            }
        }
    }
}

// The type of the second argument picks the overload: a float is a share, an int32_t a number of
// items, so 1.0f empties the stack while 1 destroys one item. The share is rounded down: half of 5
// idle items is 2, and half of a single one is 0.
void SwarmItemManager::PruneList(int32_t itemPrefabIndex, float prunePercentage) {
    PrefabItemLists& lists = ListsAt(itemPrefabIndex);
    lists.inactivePruneTimeLeft = 0.0f;
    const auto pruneCount =
        static_cast<int32_t>(std::floor(static_cast<float>(lists.InactiveCount()) * prunePercentage));
    PruneList(itemPrefabIndex, pruneCount);
}

void SwarmItemManager::PruneList(int32_t itemPrefabIndex, int32_t pruneCount) {
    PrefabItemLists& lists = ListsAt(itemPrefabIndex);
    if (debugEvents) {
        SwarmLogLine::Write(
            "Pruning ", pruneCount, " items [",
            itemPrefabs[static_cast<size_t>(itemPrefabIndex)].inactivePrunePercentage * 100.0f, "% of ",
            lists.InactiveCount(), "] from inactive ", TemplateName(itemPrefabIndex), " list");
    }
    // Never more than the stack holds. An entry destroyed elsewhere counts as pruned: it is gone either
    // way, and the stack ends up as short as asked.
    for (int32_t i = 0; i < pruneCount && !lists.inactiveItems.empty(); ++i) {
        SwarmItem* item = lists.inactiveItems.back().Get();
        // Off the stack before PreDestroy runs, so nothing that hook does can hand this item out
        // again.
        lists.inactiveItems.pop_back();
        if (!item) {
            continue;
        }
        item->PreDestroy();
        if (debugEvents) {
            SwarmLogLine::Write("Destroyed ", item->Owner().Name());
        }
        // The object lasts until the end of the frame, so code still holding the item this frame
        // does not lose it at once.
        Engine::DestroyAtEndOfFrame(item->Owner());
        --_itemCount;
    }
}

Engine::Transform* SwarmItemManager::ActiveParentTransform() const {
    Engine::SceneObject* container = activeParentTransform.Get();
    return container ? &container->GetTransform() : nullptr;
}

Engine::Transform* SwarmItemManager::InactiveParentTransform() const {
    Engine::SceneObject* container = _inactiveParentTransform.Get();
    return container ? &container->GetTransform() : nullptr;
}

// The one range check for template indices. Before Initialize there are no lists, so every index
// throws.
SwarmItemManager::PrefabItemLists& SwarmItemManager::ListsAt(int32_t itemPrefabIndex) {
    if (itemPrefabIndex < 0 || static_cast<size_t>(itemPrefabIndex) >= _prefabItemLists.size()) {
        throw Common::ArgumentError("Item prefab index " + std::to_string(itemPrefabIndex) +
                                    " is out of range");
    }
    return _prefabItemLists[static_cast<size_t>(itemPrefabIndex)];
}

const SwarmItemManager::PrefabItemLists& SwarmItemManager::ListsAt(int32_t itemPrefabIndex) const {
    // The cast lets both overloads share one check; the non-const one changes nothing itself.
    return const_cast<SwarmItemManager*>(this)->ListsAt(itemPrefabIndex);
}

std::string_view SwarmItemManager::TemplateName(int32_t itemPrefabIndex) const {
    const Engine::ObjectTemplate* prefab = itemPrefabs[static_cast<size_t>(itemPrefabIndex)].prefab;
    return prefab ? std::string_view(prefab->Name()) : std::string_view();
}

Engine::SceneObject& SwarmItemManager::MakeContainer(const char* name) {
    Engine::SceneObject& container = Engine::CreateObject(name);
    // Hung under the manager with no offset of its own, so an item reset to its local origin sits
    // at the manager's position.
    container.GetTransform().SetParent(&GetTransform(), false);
    PlaceAtOrigin(container.GetTransform());
    return container;
}

void SwarmItemManager::PrepareActiveItems() {
    // Makes repeated calls harmless: a live container is kept with its items, and only a missing
    // or destroyed one is replaced.
    if (activeParentTransform.IsAlive()) {
        return;
    }
    activeParentTransform = MakeContainer("Active Items");
}

void SwarmItemManager::PrepareInactiveItems() {
    _inactiveParentTransform = MakeContainer("Inactive Items");
}
