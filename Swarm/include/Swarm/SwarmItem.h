#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>

class SwarmItemManager;

namespace Engine {
class Transform;
}

// The component on every pooled scene object: it knows its manager and template index and holds the
// item's active/inactive state. Setting the state switches the scene object on or off.
class SwarmItem : public Engine::Component {
public:
    enum class STATE : int32_t { Inactive = 0, Active = 1 };

    // Lifespan drawn on each activation, in seconds; set per template.
    float minimumLifeSpan = 0.0f;
    float maximumLifeSpan = 0.0f;

    STATE State() const { return _state; }
    // Also when the state does not change, the scene object is switched again (and, for Active, a new
    // lifespan drawn); OnStateChange runs only on a change.
    void SetState(STATE value);

    Engine::Transform& ThisTransform();
    Engine::Vector3 Position();
    void SetPosition(Engine::Vector3 position);
    int32_t PrefabIndex() const { return _prefabIndex; }
    float LifeSpanLeft() const { return _lifeSpanLeft; }
    SwarmItemManager* Manager() const;
    bool DebugEvents() const { return _debugEvents; }

    // Called by the manager on each item it makes; leaves the item Inactive.
    virtual void Initialize(SwarmItemManager* swarmItemManager, int32_t prefabIndex, bool debugEvents);
    // Called after the manager has moved the item under one of its containers.
    virtual void OnSetParentTransform() {}
    // Returns the item to its pool: Inactive first, then back to the manager.
    virtual void Kill();
    // Called by the manager just before a prune destroys the item's scene object.
    virtual void PreDestroy() {}
    // The game code says Recycle and Kill for the same act.
    void Recycle() { Kill(); }

protected:
    virtual void OnStateChange() {}

private:
    friend class SwarmItemList;

    STATE _state = STATE::Inactive;
    // How many active-list nodes hold this item, and, while that is one, which: a return then finds
    // its node without a search.
    int32_t _listCount = 0;
    int32_t _listNode = -1;
    Engine::Weak<SwarmItemManager> _swarmItemManager;
    // Our own object's transform: it lives exactly as long as this component.
    Engine::Transform* _thisTransform = nullptr;
    int32_t _prefabIndex = 0;
    float _lifeSpanLeft = 0.0f;
    bool _debugEvents = false;
};
