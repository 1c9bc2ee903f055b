/*
 * Creates scene objects and keeps them in the scene's list, which owns them; callers get only a
 * reference.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/SceneObject.h"

#include <memory>

namespace Engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string objectName) {
    // Each object has its own allocation, so references to it stay valid when the list grows.
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(objectName), this)));
    return *objects.back();
}

} // namespace Engine
