#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <cstddef>

namespace Engine {

class SceneObject;
class Transform;
class Runtime;

// Behaviour attached to a scene object. The frame loop calls its steps:
//  - OnCreated: once, when its scene object is first active in the hierarchy (for a scene load or a
//    template, after the whole scene or object has been built);
//  - OnEnabled / OnDisabled: when it becomes active and enabled, and when it stops being so;
//  - OnFirstFrame: once, at the start of the first frame in which it is active and enabled;
//  - OnFrame: every frame after that while it is active and enabled, in creation order;
//  - OnDestroying: when it or its scene object is destroyed, if OnCreated has run;
//  - OnPointerPressed / OnPointerReleased: a press on its object's collider, and the release of that
//    press wherever it happens.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& Owner() const { return *owner; }
    Transform& GetTransform() const;

    // "scene object 'Name', component Type".
    std::string Describe() const override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its scene object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;

    // Runs the routine up to its first wait, then resumes it once per frame until it ends.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroying() {}
    virtual void OnPointerPressed() {}
    virtual void OnPointerReleased() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Lifecycle;
    friend class PointerRouter;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool firstFrameDone = false;
    bool enableStepRun = false; // OnEnabled ran and OnDisabled has not yet
    bool destroying = false;
    size_t frameIndex = static_cast<size_t>(-1); // place in the runtime's creation order
};

} // namespace Engine

#include "Engine/Core/SceneObject.h"

template <typename T> T* Engine::Component::GetComponent() const {
    return owner->GetComponent<T>();
}
