#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SubsystemState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Lifecycle;
class Platform;
class PointerRouter;
class RoutineRunner;
class SceneLoader;
class SceneObject;
class Transform;

enum class SceneLoadMode : uint8_t {
    Additive, // added to the open scenes
    Single,   // replaces the open scenes; objects that survive scene loads are kept
};

// The engine instance: open scenes, the frame loop and the lifecycle of scene objects and components,
// and the owner of every subsystem's state. The static entry points (Time, Input, the mixer, the
// registries, the free functions below) reach the current runtime: the one made last, or the one that
// last started, stepped or was made current. A new runtime is a clean slate; two in one process share
// nothing but object identities, the log, and the start-up hooks and text assets registered at start.
//
// A frame, in this order: (1) platform events become pointer presses, moves and releases; (2) first-frame
// steps; (3) per-frame steps in creation order; (4) routines resume; (5) objects destroyed at end of
// frame go and queued scene loads happen; (6) the platform draws the frame and mixes its audio.
class Runtime {
public:
    // Picks the scene object under a screen point, or nullptr. Pickers are asked by rising priority
    // (UI before world colliders), the first answer wins.
    using Picker = SceneObject* (*)(void* context, Vector2 screenPosition);
    // Sees a pointer event before the pickers; true when it used the event, so that a press reaches
    // nothing beneath.
    using PointerHook = bool (*)(void* context, const PointerEvent& event);
    using StartupHook = void (*)();

    explicit Runtime(Platform& platform);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current() {
        if (!current) {
            NoRuntime();
        }
        return *current;
    }
    static bool HasCurrent() { return current != nullptr; }
    void MakeCurrent() { current = this; }

    // The current runtime's state of subsystem T (T::SLOT names it), made on first use.
    template <typename T> static T& StateOf() { return Current().OwnState<T>(); }
    // The same, but nullptr when there is no runtime or the state was never made: for undoing a
    // registration, which must not make state only to find nothing in it.
    template <typename T> static T* StateIfMade() {
        if (!current) {
            return nullptr;
        }
        return static_cast<T*>(current->states[static_cast<size_t>(T::SLOT)].get());
    }
    // State that code above the engine keeps per runtime (the games' own current menus, tables and
    // the like): one T per runtime, made on first use and freed before the engine's own state.
    template <typename T> static T& ExtensionOf() {
        Runtime& runtime = Current();
        if (T* found = runtime.FindExtension<T>()) {
            return *found;
        }
        runtime.extensions.push_back({&typeid(T), std::make_unique<T>()});
        return static_cast<T&>(*runtime.extensions.back().state);
    }
    template <typename T> static T* ExtensionIfMade() {
        return current ? current->FindExtension<T>() : nullptr;
    }

    template <typename T> T& OwnState() {
        std::unique_ptr<SubsystemState>& slot = states[static_cast<size_t>(T::SLOT)];
        if (!slot) {
            slot = std::make_unique<T>();
        }
        return static_cast<T&>(*slot);
    }

    // Start-up hooks run once, in Start, before the first scene loads.
    static void AddStartupHook(StartupHook hook);

    void RegisterScene(std::string name, Scene::Builder builder);
    bool IsSceneRegistered(std::string_view name) const;

    // Runs the start-up hooks, then loads the first scene at once.
    void Start(std::string_view firstScene);
    // Queued: the scene loads at the end of the current frame, after the request returns.
    void LoadScene(std::string_view name, SceneLoadMode mode = SceneLoadMode::Additive);
    void UnloadScene(std::string_view name);
    Scene* FindScene(std::string_view name) const;
    bool HasPendingSceneLoads() const;
    size_t SceneCount() const;
    Scene& GetScene(size_t index) const;

    void Step();
    // Steps until the platform reports quit, Quit is called, or maxFrames frames have run (< 0: no limit).
    void Run(int64_t maxFrames = -1);
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    SceneObject& CreateObject(std::string name);
    SceneObject& MakeFromTemplate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyAtEndOfFrame(SceneObject& object);
    void DestroyAtEndOfFrame(Component& component);
    SceneObject* FindActiveObject(std::string_view name) const;

    // The subsystems that can name what is under the pointer add their own pickers, the UI when its
    // first canvas is enabled and physics when its first collider is; the core knows only pickers.
    static constexpr int UI_PICK_PRIORITY = 0;
    static constexpr int WORLD_PICK_PRIORITY = 100;
    // Adding a picker that is already there (same function and context) changes nothing.
    void AddPicker(Picker picker, void* context, int priority);
    void RemovePicker(Picker picker, void* context);
    // Pointer hooks are asked in the order they were added, the first that uses an event ends the walk:
    // the immediate-mode GUI adds one when its first panel is enabled. Adding one twice changes nothing.
    void AddPointerHook(PointerHook hook, void* context);
    void RemovePointerHook(PointerHook hook, void* context);
    // The object the pickers find under the screen point.
    SceneObject* PickAt(Vector2 screenPosition) const;
    // True when object, or a descendant of it, is what the pickers find under the screen point.
    bool IsUnderPointer(const SceneObject& object, Vector2 screenPosition) const;

    Platform& GetPlatform() const { return *platform; }

    // Rising stamps of scene objects becoming active, for ordering them; 0 without a runtime.
    static uint64_t NextActivationStamp() { return current ? ++current->activations : 0; }

    // Routine bookkeeping, used by Component.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);

private:
    friend class SceneObject;
    friend class Component;

    // Lifecycle steps that scene objects and components ask for.
    void Attached(Component& component);
    void RunEnable(Component& component);
    void RunDisable(Component& component);
    void ActivityChanged(SceneObject& root, bool nowActive);

    [[noreturn]] static void NoRuntime();

    struct Extension {
        const std::type_info* type;
        std::unique_ptr<SubsystemState> state;
    };
    template <typename T> T* FindExtension() const {
        for (const Extension& extension : extensions) {
            if (*extension.type == typeid(T)) {
                return static_cast<T*>(extension.state.get());
            }
        }
        return nullptr;
    }

    // The runtime the static entry points reach; see the class comment.
    static Runtime* current;

    Platform* platform;
    std::array<std::unique_ptr<SubsystemState>, static_cast<size_t>(Subsystem::Count)> states;
    std::vector<Extension> extensions;
    // The parts, each with one job; the runtime keeps the frame loop and hands each step to its part.
    std::unique_ptr<RoutineRunner> routines;
    std::unique_ptr<Lifecycle> lifecycle;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<PointerRouter> pointer;
    bool quitRequested = false;
    uint64_t activations = 0;
};

// Shortcuts to the current runtime.
SceneObject& CreateObject(std::string name);
SceneObject& MakeFromTemplate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
void Destroy(SceneObject& object);
void Destroy(Component& component);
void DestroyAtEndOfFrame(SceneObject& object);
void DestroyAtEndOfFrame(Component& component);
SceneObject* FindActiveObject(std::string_view name);

} // namespace Engine
