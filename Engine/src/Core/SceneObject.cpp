/*
 * Keeps an object's active state and its components, and tells the runtime when the effective
 * state changes. An object is active in the hierarchy when its own flag and those of all its
 * ancestors are set; the result is cached and pushed down to the children. Callers note the old
 * state, refresh the cache, then report the difference.
 */
#include "Engine/Core/SceneObject.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

SceneObject::SceneObject(std::string objectName, Scene* owningScene)
    : name(std::move(objectName)), scene(owningScene), activationStamp(Runtime::NextActivationStamp()) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActivity() {
    const Transform* parent = transform.Parent();
    const bool now = activeSelf && (parent == nullptr || parent->Owner().activeInHierarchy);
    if (now == activeInHierarchy) {
        return; // the children's flags follow this one, so they are right too
    }
    activeInHierarchy = now;
    for (Transform* child : transform.children) {
        if (child) {
            child->Owner().RefreshActivity();
        }
    }
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    RefreshActivity();
    // Stamped anew before the runtime is notified, and only when switched on.
    if (value) {
        activationStamp = Runtime::NextActivationStamp();
    }
    OnHierarchyActivityMayHaveChanged(wasActive);
}

void SceneObject::OnHierarchyActivityMayHaveChanged(bool wasActive) {
    bool nowActive = ActiveInHierarchy();
    // Under an inactive parent, switching the own flag changes nothing here, so no notification is
    // sent.
    if (wasActive != nowActive && Runtime::HasCurrent()) {
        Runtime::Current().ActivityChanged(*this, nowActive);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the runtime hears of the component, so its handlers can use it.
    c.owner = this;
    components.push_back(std::move(component));
    Runtime::Current().Attached(c);
}

std::string SceneObject::Describe() const {
    return "scene object '" + name + "'";
}

} // namespace Engine
