#pragma once

#include "Engine/Core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;
class Runtime;

// A loaded scene: a name and the scene objects it owns.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }

    // A new, active root object of this scene. Inside a builder its components' creation steps wait
    // until the whole scene is built.
    SceneObject& CreateObject(std::string objectName);

    size_t ObjectCount() const { return objects.size(); }
    SceneObject& GetObject(size_t index) const { return *objects[index]; }

private:
    friend class Runtime;
    friend class Lifecycle;
    friend class SceneLoader;
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}

    std::string name;
    std::vector<std::unique_ptr<SceneObject>> objects; // every object of the scene, roots and children
};

} // namespace Engine
