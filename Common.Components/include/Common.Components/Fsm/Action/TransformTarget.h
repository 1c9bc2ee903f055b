#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Space.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

namespace Common::Fsm::Action {

// The transform an action works on, held through its scene object's weak handle: an action outlives
// frames, and a transform whose object has been destroyed must read as missing rather than dangle.
class TransformTarget {
public:
    TransformTarget() = default;
    explicit TransformTarget(Engine::Transform& transform) : object(transform.Owner()) {}

    // nullptr when never set or when its scene object has been destroyed.
    Engine::Transform* Get() const {
        Engine::SceneObject* owner = object.Get();
        return owner ? &owner->GetTransform() : nullptr;
    }

    // The position in the given space; writes to a missing transform are skipped.
    static Engine::Vector3 Position(const Engine::Transform& transform, Engine::Space space) {
        return space == Engine::Space::World ? transform.Position() : transform.LocalPosition();
    }
    static void SetPosition(Engine::Transform& transform, Engine::Vector3 position, Engine::Space space) {
        if (space == Engine::Space::World) {
            transform.SetPosition(position);
        } else {
            transform.SetLocalPosition(position);
        }
    }

private:
    Engine::Weak<Engine::SceneObject> object;
};

} // namespace Common::Fsm::Action
