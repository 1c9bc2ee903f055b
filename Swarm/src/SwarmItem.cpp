/*
 * Switches a pooled item's scene object along with its state and sends a finished item back to its
 * manager. Initialize stores the weak manager handle and the template index that a later Kill
 * relies on, so it has to run before an item can be returned.
 */
#include "Swarm/SwarmItem.h"

#include "Swarm/SwarmItemManager.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

void SwarmItem::SetState(STATE value) {
    const STATE old = _state;
    _state = value;
    if (value == STATE::Active) {
        Owner().SetActive(true);
        _lifeSpanLeft = Engine::Random::Range(minimumLifeSpan, maximumLifeSpan);
    } else {
        Owner().SetActive(false);
    }
    // Runs last, so an override of OnStateChange already sees the new state, the switched object
    // and, for Active, the fresh lifespan.
    if (value != old) {
        OnStateChange();
    }
}

Engine::Transform& SwarmItem::ThisTransform() {
    if (!_thisTransform) {
        _thisTransform = &GetTransform();
    }
    return *_thisTransform;
}

Engine::Vector3 SwarmItem::Position() {
    return ThisTransform().Position();
}

void SwarmItem::SetPosition(Engine::Vector3 position) {
    ThisTransform().SetPosition(position);
}

SwarmItemManager* SwarmItem::Manager() const {
    return _swarmItemManager.Get();
}

void SwarmItem::Initialize(SwarmItemManager* swarmItemManager, int32_t prefabIndex, bool debugEvents) {
    _swarmItemManager = Engine::Weak<SwarmItemManager>(swarmItemManager);
    _prefabIndex = prefabIndex;
    _debugEvents = debugEvents;
    _thisTransform = &GetTransform();
    // A new item already holds Inactive, so this switches its object off without running
    // OnStateChange.
    SetState(STATE::Inactive);
}

void SwarmItem::Kill() {
    SetState(STATE::Inactive);
    // An item whose manager has gone has no pool to go back to; switching it off is all there is.
    if (SwarmItemManager* manager = _swarmItemManager.Get()) {
        manager->DeactiveItem(this);
    }
}
