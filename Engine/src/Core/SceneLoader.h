#pragma once

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Lifecycle;

// The registered scenes, the open ones and the loads queued for the end of the frame.
class SceneLoader {
public:
    explicit SceneLoader(Lifecycle& objectLifecycle) : lifecycle(&objectLifecycle) {}

    void Register(std::string name, Scene::Builder builder) {
        registered[std::move(name)] = std::move(builder);
    }
    bool IsRegistered(std::string_view name) const { return registered.contains(name); }
    void Queue(std::string_view name, SceneLoadMode mode, bool unload) {
        pendingLoads.push_back({std::string(name), mode, unload});
    }
    bool HasPendingLoads() const { return !pendingLoads.empty(); }
    size_t Count() const { return scenes.size(); }
    Scene& At(size_t index) const { return *scenes[index]; }
    Scene* Find(std::string_view name) const;

    Scene& LoadNow(const std::string& name);
    void UnloadNow(Scene& scene);
    // Closes every scene, the last loaded first.
    void CloseAll();
    // Where a new object goes: the scene being built, else the first open scene that is not the
    // surviving objects'.
    Scene& TargetScene();
    // Step (5), second part: the loads queued before this frame's loads began.
    void RunPendingLoads();

private:
    struct PendingLoad {
        std::string name;
        SceneLoadMode mode;
        bool unload;
    };

    Scene& Open(std::string name);
    // A single load closes every scene but the surviving objects', into which it first moves the
    // objects that survive scene loads.
    void CloseForSingleLoad();
    void MoveSurvivors(Scene& from, Scene*& surviving);

    Lifecycle* lifecycle;
    std::map<std::string, Scene::Builder, std::less<>> registered;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* buildingScene = nullptr;
    std::vector<PendingLoad> pendingLoads;
};

} // namespace Engine
