#pragma once

#include "CommonCore/Assertion.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

#include <string_view>

namespace Common {

// Fetching companions a component cannot work without, and switching objects on and off.
class ComponentExtensions {
public:
    // The component of type T on the same scene object; asserts ("AssertionError") that it is there.
    template <typename T> static T* GetRequiredComponent(const Engine::Component& self) {
        return GetRequiredComponent<T>(self.Owner());
    }
    template <typename T> static T* GetRequiredComponent(const Engine::SceneObject& object) {
        T* found = object.GetComponent<T>();
        Assertion::NotNull(found, &object);
        return found;
    }
    // Finds the active scene object of that name (asserting with the name as the message), then
    // fetches its required component.
    template <typename T> static T* GetRequiredComponent(std::string_view objectName) {
        Engine::SceneObject* object = Engine::FindActiveObject(objectName);
        if (!Assertion::NotNull(object, objectName)) {
            return nullptr;
        }
        return GetRequiredComponent<T>(*object);
    }

    static void Activate(Engine::SceneObject& object) { object.SetActive(true); }
    static void Deactivate(Engine::SceneObject& object) { object.SetActive(false); }
    static void Activate(Engine::Component& component) { component.Owner().SetActive(true); }
    static void Deactivate(Engine::Component& component) { component.Owner().SetActive(false); }
};

} // namespace Common
