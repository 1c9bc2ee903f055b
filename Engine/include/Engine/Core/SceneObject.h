#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;
class Runtime;

// An object of a scene: a name, an active flag, a transform and components it owns.
// Made through the runtime (Engine::CreateObject, Engine::MakeFromTemplate); freed by Engine::Destroy.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // "scene object 'Name'".
    std::string Describe() const override;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    // Kept when other scenes replace the open ones.
    void SetSurvivesSceneLoads(bool value) { survivesSceneLoads = value; }
    bool SurvivesSceneLoads() const { return survivesSceneLoads; }
    bool IsDestroyPending() const { return destroyPending; }

    Scene* GetScene() const { return scene; }
    // Rises every time an object is made or switched on; the highest is the most recently made active.
    uint64_t ActivationStamp() const { return activationStamp; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T> T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // This object's component of type T, or else the first one found among its descendants.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (size_t i = 0; i < transform.ChildCount(); ++i) {
            if (T* found = transform.GetChild(i).Owner().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
    }

    size_t ComponentCount() const { return components.size(); }
    Component& GetComponentAt(size_t index) const { return *components[index]; }

private:
    friend class Runtime;
    friend class Lifecycle;
    friend class SceneLoader;
    friend class PointerRouter;
    friend class Scene;
    friend class Transform;
    friend class Component;

    SceneObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyActivityMayHaveChanged(bool wasActive);
    // Works the flag out again from activeSelf and the parent's, and so on down the children whose flag
    // changes with it.
    void RefreshActivity();

    std::string name;
    Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
    Scene* scene;
    bool activeSelf = true;
    // Active and so are all its parents: kept up to date as flags and parents change, so that the many
    // asks of a frame walk no parents.
    bool activeInHierarchy = true;
    bool survivesSceneLoads = false;
    bool destroyPending = false;
    uint64_t activationStamp;
};

} // namespace Engine
