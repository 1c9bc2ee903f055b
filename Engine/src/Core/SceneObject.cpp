#include "Engine/Core/SceneObject.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
uint64_t activations = 0;
}

SceneObject::SceneObject(std::string objectName, Scene* owningScene)
    : name(std::move(objectName)), scene(owningScene), activationStamp(++activations) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (!t->Owner().activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    if (value) {
        activationStamp = ++activations;
    }
    OnHierarchyActivityMayHaveChanged(wasActive);
}

void SceneObject::OnHierarchyActivityMayHaveChanged(bool wasActive) {
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && Runtime::HasCurrent()) {
        Runtime::Current().ActivityChanged(*this, nowActive);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    Runtime::Current().Attached(c);
}

std::string SceneObject::Describe() const {
    return "scene object '" + name + "'";
}

std::string Component::Describe() const {
    const std::string type = TypeNameOf(typeid(*this));
    return owner ? owner->Describe() + ", component " + type : "component " + type;
}

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (!created || destroying || !owner->ActiveInHierarchy()) {
        return;
    }
    if (value) {
        Runtime::Current().RunEnable(*this);
    } else {
        Runtime::Current().RunDisable(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Runtime::Current().StopRoutine(id);
}

void Component::StopAllRoutines() {
    Runtime::Current().StopRoutinesOf(*this);
}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string objectName) {
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(objectName), this)));
    return *objects.back();
}

} // namespace Engine
