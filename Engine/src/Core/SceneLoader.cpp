/*
 * Opens and closes scenes, at once or from a queue that is worked off late in the frame.
 * Registered builders fill a newly opened scene, and while one runs, buildingScene sends new
 * objects to that scene. Unloading destroys the objects through the lifecycle before the scene
 * itself is dropped. A single load first moves surviving objects into a scene of their own, which
 * it opens when needed and leaves open.
 */
#include "Core/SceneLoader.h"

#include "Core/EscapedErrors.h"
#include "Core/Lifecycle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr std::string_view SURVIVING = "SurvivingObjects";
}

Scene* SceneLoader::Find(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& SceneLoader::Open(std::string name) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    return *scenes.back();
}

// The scene is opened even when no builder is registered, so the caller always gets one, possibly
// empty. RunPendingLoads checks the name beforehand to avoid that for queued loads.
Scene& SceneLoader::LoadNow(const std::string& name) {
    auto builder = registered.find(name);
    Scene& scene = Open(name);
    if (builder == registered.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered.");
        return scene;
    }
    // Remembered and put back so that a builder may itself load a scene: after the inner load, new
    // objects go to the outer scene again.
    Scene* outer = buildingScene;
    buildingScene = &scene;
    lifecycle->BeginConstruction();
    try {
        builder->second(scene);
    } catch (...) {
        LogEscaped(std::current_exception(), "in the builder of scene '" + name + "'");
    }
    buildingScene = outer;
    lifecycle->EndConstruction();
    return scene;
}

// The list is searched afresh after each destruction, because one call can remove several objects.
// The loop ends only when the lifecycle has taken the last one out of the list.
void SceneLoader::UnloadNow(Scene& scene) {
    // Roots first; destroying a root takes its children with it.
    while (!scene.objects.empty()) {
        SceneObject* root = nullptr;
        for (auto it = scene.objects.rbegin(); it != scene.objects.rend(); ++it) {
            if (!(*it)->GetTransform().Parent()) {
                root = it->get();
                break;
            }
        }
        if (!root) {
            root = scene.objects.back().get(); // a child parented into another scene
        }
        lifecycle->Destroy(*root);
    }
    // Looked up by address only now, since code run by the destructions may have changed the scene
    // list.
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != scenes.end()) {
        scenes.erase(it);
    }
}

void SceneLoader::CloseAll() {
    while (!scenes.empty()) {
        UnloadNow(*scenes.back());
    }
}

Scene& SceneLoader::TargetScene() {
    if (buildingScene) {
        return *buildingScene;
    }
    for (auto& scene : scenes) {
        if (scene->Name() != SURVIVING) {
            return *scene;
        }
    }
    return Open("Untitled");
}

void SceneLoader::RunPendingLoads() {
    // Loads requested during a load wait for the next frame.
    size_t loads = pendingLoads.size();
    for (size_t i = 0; i < loads; ++i) {
        // Copied, because a load may queue another and so reallocate the vector under a reference.
        PendingLoad load = pendingLoads[i];
        if (load.unload) {
            if (Scene* scene = Find(load.name)) {
                UnloadNow(*scene);
            }
            continue;
        }
        if (registered.find(load.name) == registered.end()) {
            // Reported, and nothing else changes: no empty scene is opened, none is closed for it.
            Log::Error("Scene '" + load.name + "' couldn't be loaded: no scene of that name is registered.");
            continue;
        }
        if (load.mode == SceneLoadMode::Single) {
            CloseForSingleLoad();
        }
        LoadNow(load.name);
    }
    // Only the entries counted at the start are removed; those queued meanwhile stay at the front
    // for the next frame.
    pendingLoads.erase(pendingLoads.begin(), pendingLoads.begin() + static_cast<std::ptrdiff_t>(loads));
}

void SceneLoader::CloseForSingleLoad() {
    Scene* surviving = Find(SURVIVING);
    for (size_t s = 0; s < scenes.size();) {
        Scene& scene = *scenes[s];
        if (&scene == surviving) {
            ++s;
            continue;
        }
        MoveSurvivors(scene, surviving);
        UnloadNow(scene);
        s = 0; // the list changed; start over, skipping the surviving scene
    }
}

// The pointer is passed by reference, so that a surviving scene opened here is known to the
// caller, which must not close it.
void SceneLoader::MoveSurvivors(Scene& scene, Scene*& surviving) {
    // Surviving roots (and their children) move out before the scene closes.
    for (size_t o = 0; o < scene.objects.size();) {
        SceneObject& object = *scene.objects[o];
        const Transform* root = &object.GetTransform();
        while (root->Parent()) {
            root = root->Parent();
        }
        // The root's setting decides for its whole tree; a child's own setting is not looked at.
        if (!root->Owner().SurvivesSceneLoads()) {
            ++o;
            continue;
        }
        if (!surviving) {
            surviving = &Open(std::string(SURVIVING));
        }
        object.scene = surviving;
        surviving->objects.push_back(std::move(scene.objects[o]));
        // The next object slides into this slot, so the index stays where it is.
        scene.objects.erase(scene.objects.begin() + static_cast<std::ptrdiff_t>(o));
    }
}

} // namespace Engine
