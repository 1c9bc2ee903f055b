#include "Engine/Core/Runtime.h"

#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/StackTrace.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Platform.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

Runtime* Runtime::current = nullptr;

namespace {

std::vector<Runtime::StartupHook>& StartupHooks() {
    static std::vector<Runtime::StartupHook> hooks;
    return hooks;
}

// Logs a failure that escaped engine-called code as an exception: the message first, then where it
// happened (where names the step and its object), then the stack at the throw where the error
// carries one.
void LogEscaped(std::exception_ptr error, std::string_view where) {
    std::string trace(where);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (const auto* traced = dynamic_cast<const TracedError*>(&e);
            traced && !traced->ThrowTrace().Empty()) {
            trace += '\n';
            trace += traced->ThrowTrace().ToString();
        }
        Log::Exception(e.what(), trace);
    } catch (...) {
        Log::Exception("Unknown exception", trace);
    }
}

// A failure that escapes a component's step is logged as an exception; the frame goes on. Only the
// id is read up front: the step may destroy its own component.
template <typename F> void Guarded(Component& component, std::string_view stepName, F step) {
    const ObjectId id = component.Id();
    try {
        step();
    } catch (...) {
        const Object* survivor = Object::Find(id);
        LogEscaped(std::current_exception(),
                   "in " + std::string(stepName) + " of " +
                       (survivor ? survivor->Describe() : std::string("a component destroyed by that step")));
    }
}

} // namespace

Runtime::Runtime(Platform& p) : platform(&p) {
    current = this;
    platform->Attached(*this);
}

Runtime::~Runtime() {
    // Teardown runs as this runtime, so that what the steps undo is undone in its own state.
    Runtime* previous = current;
    current = this;
    // Scenes close in reverse order of loading; every object gets its disable and destruction steps.
    while (!scenes.empty()) {
        UnloadSceneNow(*scenes.back());
    }
    for (RoutineEntry& entry : routines) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
    routines.clear();
    while (!extensions.empty()) {
        extensions.pop_back();
    }
    // Later subsystems may refer to earlier ones as they go.
    for (size_t i = states.size(); i-- > 0;) {
        states[i].reset();
    }
    current = previous == this ? nullptr : previous;
}

void Runtime::NoRuntime() {
    throw std::logic_error(
        "No engine runtime: make an Engine::Runtime before using the engine's subsystems.");
}

void Runtime::AddStartupHook(StartupHook hook) {
    auto& hooks = StartupHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) {
        hooks.push_back(hook);
    }
}

void Runtime::RegisterScene(std::string name, Scene::Builder builder) {
    registeredScenes[std::move(name)] = std::move(builder);
}

bool Runtime::IsSceneRegistered(std::string_view name) const {
    return registeredScenes.contains(name);
}

void Runtime::Start(std::string_view firstScene) {
    current = this;
    for (StartupHook hook : StartupHooks()) {
        try {
            hook();
        } catch (...) {
            LogEscaped(std::current_exception(), "in a start-up hook");
        }
    }
    LoadSceneNow(std::string(firstScene));
}

void Runtime::LoadScene(std::string_view name, SceneLoadMode mode) {
    pendingLoads.push_back({std::string(name), mode, false});
}

void Runtime::UnloadScene(std::string_view name) {
    pendingLoads.push_back({std::string(name), SceneLoadMode::Additive, true});
}

Scene* Runtime::FindScene(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& Runtime::LoadSceneNow(const std::string& name) {
    auto builder = registeredScenes.find(name);
    scenes.push_back(std::unique_ptr<Scene>(new Scene(name)));
    Scene& scene = *scenes.back();
    if (builder == registeredScenes.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered.");
        return scene;
    }
    Scene* outer = buildingScene;
    buildingScene = &scene;
    ++constructionDepth;
    try {
        builder->second(scene);
    } catch (...) {
        LogEscaped(std::current_exception(), "in the builder of scene '" + name + "'");
    }
    --constructionDepth;
    buildingScene = outer;
    FlushDeferredCreation();
    return scene;
}

void Runtime::UnloadSceneNow(Scene& scene) {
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
        Destroy(*root);
    }
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != scenes.end()) {
        scenes.erase(it);
    }
}

Scene& Runtime::TargetScene() {
    if (buildingScene) {
        return *buildingScene;
    }
    for (auto& scene : scenes) {
        if (scene->Name() != "SurvivingObjects") {
            return *scene;
        }
    }
    scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
    return *scenes.back();
}

SceneObject& Runtime::CreateObject(std::string name) {
    return TargetScene().CreateObject(std::move(name));
}

SceneObject& Runtime::MakeFromTemplate(const ObjectTemplate& objectTemplate, Transform* parent) {
    ++constructionDepth;
    SceneObject& root = CreateObject(objectTemplate.Name() + "(Clone)");
    if (parent) {
        root.GetTransform().SetParent(parent, false);
    }
    try {
        objectTemplate.Build(root);
    } catch (...) {
        LogEscaped(std::current_exception(),
                   "in the builder of object template '" + objectTemplate.Name() + "'");
    }
    --constructionDepth;
    FlushDeferredCreation();
    return root;
}

SceneObject* Runtime::FindActiveObject(std::string_view name) const {
    for (const auto& scene : scenes) {
        for (const auto& object : scene->objects) {
            if (object->Name() == name && object->ActiveInHierarchy()) {
                return object.get();
            }
        }
    }
    return nullptr;
}

void Runtime::AddPicker(Picker picker, void* context, int priority) {
    if (std::any_of(pickers.begin(), pickers.end(),
                    [&](const PickerEntry& e) { return e.picker == picker && e.context == context; })) {
        return;
    }
    auto at = std::find_if(pickers.begin(), pickers.end(),
                           [&](const PickerEntry& e) { return e.priority > priority; });
    pickers.insert(at, {picker, context, priority});
}

void Runtime::RemovePicker(Picker picker, void* context) {
    std::erase_if(pickers, [&](const PickerEntry& e) { return e.picker == picker && e.context == context; });
}

void Runtime::AddPointerHook(PointerHook hook, void* context) {
    if (std::none_of(pointerHooks.begin(), pointerHooks.end(),
                     [&](const PointerHookEntry& e) { return e.hook == hook && e.context == context; })) {
        pointerHooks.push_back({hook, context});
    }
}

void Runtime::RemovePointerHook(PointerHook hook, void* context) {
    std::erase_if(pointerHooks,
                  [&](const PointerHookEntry& e) { return e.hook == hook && e.context == context; });
}

bool Runtime::DeliverToHooks(const PointerEvent& event) const {
    for (const PointerHookEntry& entry : pointerHooks) {
        if (entry.hook(entry.context, event)) {
            return true;
        }
    }
    return false;
}

SceneObject* Runtime::PickAt(Vector2 screenPosition) const {
    for (const PickerEntry& entry : pickers) {
        if (SceneObject* target = entry.picker(entry.context, screenPosition)) {
            return target;
        }
    }
    return nullptr;
}

bool Runtime::IsUnderPointer(const SceneObject& object, Vector2 screenPosition) const {
    SceneObject* hit = PickAt(screenPosition);
    return hit && (hit == &object || hit->GetTransform().IsChildOf(object.GetTransform()));
}

// ---- lifecycle ----

void Runtime::Attached(Component& component) {
    component.frameIndex = frameOrder.size();
    frameOrder.push_back(&component);
    if (!component.owner->ActiveInHierarchy()) {
        return; // created when its object first becomes active
    }
    if (constructionDepth > 0) {
        deferredCreation.push_back(Weak<Component>(component));
    } else {
        RunCreation(component);
    }
}

void Runtime::FlushDeferredCreation() {
    if (constructionDepth > 0) {
        return;
    }
    // Creation steps may build more objects; those are appended and handled in the same walk.
    for (size_t i = 0; i < deferredCreation.size(); ++i) {
        Component* c = deferredCreation[i].Get();
        if (c && !c->created && !c->destroying && c->owner->ActiveInHierarchy()) {
            RunCreation(*c);
        }
    }
    deferredCreation.clear();
}

void Runtime::RunCreation(Component& component) {
    component.created = true;
    firstFramePending.push_back(Weak<Component>(component));
    ObjectId id = component.Id();
    Guarded(component, "OnCreated", [&] { component.OnCreated(); });
    if (Object::IsAlive(id) && component.enabled && !component.destroying &&
        component.owner->ActiveInHierarchy()) {
        RunEnable(component);
    }
}

void Runtime::RunEnable(Component& component) {
    if (component.enableStepRun) {
        return;
    }
    component.enableStepRun = true;
    Guarded(component, "OnEnabled", [&] { component.OnEnabled(); });
}

void Runtime::RunDisable(Component& component) {
    if (!component.enableStepRun) {
        return;
    }
    component.enableStepRun = false;
    Guarded(component, "OnDisabled", [&] { component.OnDisabled(); });
}

void Runtime::CollectSubtree(SceneObject& root, bool activeOnly) {
    // Pre-order walk into the shared scratch stack; the caller pops what it pushed.
    size_t begin = scratch.size();
    scratch.push_back(root.Id());
    for (size_t i = begin; i < scratch.size(); ++i) {
        auto* object = static_cast<SceneObject*>(Object::Find(scratch[i]));
        Transform& t = object->GetTransform();
        for (size_t c = 0; c < t.ChildCount(); ++c) {
            SceneObject& child = t.GetChild(c).Owner();
            if (!activeOnly || child.ActiveSelf()) {
                scratch.push_back(child.Id());
            }
        }
    }
}

void Runtime::ActivityChanged(SceneObject& root, bool nowActive) {
    size_t begin = scratch.size();
    CollectSubtree(root, true);
    size_t end = scratch.size();
    for (size_t i = begin; i < end; ++i) {
        auto* object = static_cast<SceneObject*>(Object::Find(scratch[i]));
        if (!object || object->ActiveInHierarchy() != nowActive) {
            continue; // gone, or changed again by an earlier step
        }
        // Index walk: a step may add components to its own object.
        for (size_t c = 0; c < object->components.size(); ++c) {
            Component& component = *object->components[c];
            ObjectId objectId = object->Id();
            ObjectId componentId = component.Id();
            if (component.destroying) {
                continue;
            }
            if (nowActive) {
                if (!component.created) {
                    if (constructionDepth > 0) {
                        deferredCreation.push_back(Weak<Component>(component));
                    } else {
                        RunCreation(component);
                    }
                } else if (component.enabled) {
                    RunEnable(component);
                }
            } else {
                RunDisable(component);
                StopRoutinesOf(component);
            }
            if (!Object::IsAlive(objectId)) {
                break;
            }
            // A component that removed itself leaves the next one at its index.
            if (!Object::IsAlive(componentId)) {
                --c;
            }
        }
    }
    scratch.resize(begin);
}

void Runtime::Destroy(SceneObject& object) {
    if (!Object::IsAlive(object.Id())) {
        return;
    }
    size_t begin = scratch.size();
    CollectSubtree(object, false);
    size_t end = scratch.size();
    // Disable steps, then destruction steps, over the whole subtree, parents before children.
    for (size_t i = begin; i < end; ++i) {
        auto* o = static_cast<SceneObject*>(Object::Find(scratch[i]));
        if (!o) {
            continue;
        }
        for (auto& c : o->components) {
            c->destroying = true;
        }
    }
    for (size_t i = begin; i < end; ++i) {
        if (auto* o = static_cast<SceneObject*>(Object::Find(scratch[i]))) {
            for (size_t c = 0; c < o->components.size(); ++c) {
                RunDisable(*o->components[c]);
            }
        }
    }
    for (size_t i = begin; i < end; ++i) {
        if (auto* o = static_cast<SceneObject*>(Object::Find(scratch[i]))) {
            for (size_t c = 0; c < o->components.size(); ++c) {
                Component& component = *o->components[c];
                StopRoutinesOf(component);
                if (component.created) {
                    Guarded(component, "OnDestroying", [&] { component.OnDestroying(); });
                }
            }
        }
    }
    // Free children before parents so that no transform points at a freed parent.
    for (size_t i = end; i-- > begin;) {
        auto* o = static_cast<SceneObject*>(Object::Find(scratch[i]));
        if (!o) {
            continue;
        }
        if (pressedObject.Get() == o) {
            pressedObject.Reset();
        }
        for (auto& c : o->components) {
            FreeComponent(*c);
        }
        o->GetTransform().DetachFromParent();
        for (size_t ch = 0; ch < o->GetTransform().ChildCount(); ++ch) {
            o->GetTransform().GetChild(ch).parent = nullptr;
        }
        Scene* scene = o->scene;
        auto it = std::find_if(scene->objects.begin(), scene->objects.end(),
                               [&](const auto& owned) { return owned.get() == o; });
        if (it != scene->objects.end()) {
            scene->objects.erase(it);
        }
    }
    scratch.resize(begin);
}

void Runtime::FreeComponent(Component& component) {
    // Leaves a hole in the creation order, filled at the end of the frame.
    if (component.frameIndex < frameOrder.size() && frameOrder[component.frameIndex] == &component) {
        frameOrder[component.frameIndex] = nullptr;
        ++holesInFrameOrder;
    }
}

void Runtime::Destroy(Component& component) {
    if (component.destroying || !Object::IsAlive(component.Id())) {
        return;
    }
    component.destroying = true;
    ObjectId id = component.Id();
    RunDisable(component);
    StopRoutinesOf(component);
    if (component.created) {
        Guarded(component, "OnDestroying", [&] { component.OnDestroying(); });
    }
    if (!Object::IsAlive(id)) {
        return;
    }
    FreeComponent(component);
    auto& list = component.owner->components;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void Runtime::DestroyAtEndOfFrame(SceneObject& object) {
    object.destroyPending = true;
    destroyAtEndOfFrame.push_back(object.Id());
}

void Runtime::DestroyAtEndOfFrame(Component& component) {
    destroyAtEndOfFrame.push_back(component.Id());
}

// ---- routines ----

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    routines.push_back({owner.Id(), handle, nextRoutineId++, Time::FrameCount()});
    RoutineId id = routines.back().id;
    // Run to the first wait now, as a call would.
    RoutineEntry entry = routines.back();
    if (!Resume(entry)) {
        StopRoutine(id);
    }
    return id;
}

bool Runtime::Resume(RoutineEntry& entry) {
    entry.handle.resume();
    if (entry.handle.promise().error) {
        const Object* owner = Object::Find(entry.owner);
        LogEscaped(entry.handle.promise().error,
                   "in a routine of " +
                       (owner ? owner->Describe() : std::string("a component destroyed meanwhile")));
        return false;
    }
    return !entry.handle.done();
}

void Runtime::StopRoutine(RoutineId id) {
    for (RoutineEntry& entry : routines) {
        if (entry.id == id && entry.handle) {
            // Destroying a running coroutine is not allowed; a routine that stops itself just ends
            // at its next wait, since its entry no longer resumes it.
            Routine::Handle handle = entry.handle;
            entry.handle = {};
            entry.id = 0;
            handle.destroy();
            return;
        }
    }
}

void Runtime::StopRoutinesOf(const Component& owner) {
    ObjectId id = owner.Id();
    for (RoutineEntry& entry : routines) {
        if (entry.owner == id && entry.handle) {
            StopRoutine(entry.id);
        }
    }
}

void Runtime::ResumeRoutines() {
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry entry = routines[i];
        if (!entry.handle) {
            continue;
        }
        if (!Object::IsAlive(entry.owner)) {
            StopRoutine(entry.id);
            continue;
        }
        if (entry.startedFrame == Time::FrameCount()) {
            continue; // started this frame and already run to its first wait: it waits a whole frame
        }
        if (!Resume(entry)) {
            StopRoutine(entry.id);
        }
    }
    std::erase_if(routines, [](const RoutineEntry& e) { return !e.handle; });
}

// ---- the frame ----

void Runtime::Step() {
    current = this;
    Time::BeginFrame(platform->NextFrameTime());
    Input::BeginFrame();
    Keyboard::BeginFrame();
    ProcessPointerEvents();
    RunFirstFrameSteps();
    RunFrameSteps();
    ResumeRoutines();
    EndOfFrame();
    platform->Present(*this);
}

void Runtime::Run(int64_t maxFrames) {
    for (int64_t frame = 0; !quitRequested && (maxFrames < 0 || frame < maxFrames); ++frame) {
        Step();
    }
}

void Runtime::ProcessPointerEvents() {
    events.clear();
    if (!platform->PollEvents(events)) {
        quitRequested = true;
    }
    for (const PointerEvent& event : events) {
        Input::Apply(event);
        // A hook (the immediate-mode GUI, which draws over everything) sees the press first; a press it
        // uses reaches nothing beneath.
        const bool usedByHook = DeliverToHooks(event);
        if (event.kind == PointerEvent::Kind::Press) {
            if (usedByHook) {
                pressedObject.Reset();
                continue;
            }
            SceneObject* target = PickAt(event.screenPosition);
            pressedObject = Weak<SceneObject>(target);
            if (target) {
                DeliverPointer(*target, true);
            }
        } else if (event.kind == PointerEvent::Kind::Release) {
            SceneObject* target = pressedObject.Get();
            pressedObject.Reset();
            if (target) {
                DeliverPointer(*target, false);
            }
        }
    }
}

void Runtime::DeliverPointer(SceneObject& target, bool press) {
    // The components the event found, by id: one destroyed by an earlier one's step leaves the list,
    // and a walk by index would then pass over the one after it.
    const size_t begin = scratch.size();
    for (const auto& owned : target.components) {
        scratch.push_back(owned->Id());
    }
    const size_t end = scratch.size();
    for (size_t i = begin; i < end; ++i) {
        auto* found = static_cast<Component*>(Object::Find(scratch[i]));
        if (!found || !found->created || found->destroying || !found->IsActiveAndEnabled()) {
            continue;
        }
        Component& c = *found;
        Guarded(c, press ? "OnPointerPressed" : "OnPointerReleased", [&] {
            if (press) {
                c.OnPointerPressed();
            } else {
                c.OnPointerReleased();
            }
        });
    }
    scratch.resize(begin);
}

void Runtime::RunFirstFrameSteps() {
    size_t count = firstFramePending.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Weak<Component> handle = firstFramePending[i];
        Component* c = handle.Get();
        if (!c || c->firstFrameDone || c->destroying) {
            continue;
        }
        if (!c->IsActiveAndEnabled()) {
            firstFramePending[kept++] = handle; // runs when it is first active and enabled
            continue;
        }
        c->firstFrameDone = true;
        Guarded(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
    }
    // Components created during these steps were appended after count; keep them for next frame.
    size_t added = firstFramePending.size() - count;
    for (size_t i = 0; i < added; ++i) {
        firstFramePending[kept + i] = firstFramePending[count + i];
    }
    firstFramePending.resize(kept + added);
}

void Runtime::RunFrameSteps() {
    size_t count = frameOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = frameOrder[i];
        if (!c || !c->firstFrameDone || c->destroying || !c->IsActiveAndEnabled()) {
            continue;
        }
        Guarded(*c, "OnFrame", [&] { c->OnFrame(); });
    }
}

void Runtime::EndOfFrame() {
    for (size_t i = 0; i < destroyAtEndOfFrame.size(); ++i) {
        Object* o = Object::Find(destroyAtEndOfFrame[i]);
        if (auto* object = dynamic_cast<SceneObject*>(o)) {
            Destroy(*object);
        } else if (auto* component = dynamic_cast<Component*>(o)) {
            Destroy(*component);
        }
    }
    destroyAtEndOfFrame.clear();

    // Loads requested during a load wait for the next frame.
    size_t loads = pendingLoads.size();
    for (size_t i = 0; i < loads; ++i) {
        PendingLoad load = pendingLoads[i];
        if (load.unload) {
            if (Scene* scene = FindScene(load.name)) {
                UnloadSceneNow(*scene);
            }
            continue;
        }
        if (registeredScenes.find(load.name) == registeredScenes.end()) {
            // Reported, and nothing else changes: no empty scene is opened, none is closed for it.
            Log::Error("Scene '" + load.name + "' couldn't be loaded: no scene of that name is registered.");
            continue;
        }
        if (load.mode == SceneLoadMode::Single) {
            Scene* surviving = FindScene("SurvivingObjects");
            for (size_t s = 0; s < scenes.size();) {
                Scene& scene = *scenes[s];
                if (&scene == surviving) {
                    ++s;
                    continue;
                }
                // Move surviving roots (and their children) out before the scene closes.
                for (size_t o = 0; o < scene.objects.size();) {
                    SceneObject& object = *scene.objects[o];
                    const Transform* root = &object.GetTransform();
                    while (root->Parent()) {
                        root = root->Parent();
                    }
                    if (root->Owner().SurvivesSceneLoads()) {
                        if (!surviving) {
                            scenes.push_back(std::unique_ptr<Scene>(new Scene("SurvivingObjects")));
                            surviving = scenes.back().get();
                        }
                        object.scene = surviving;
                        surviving->objects.push_back(std::move(scene.objects[o]));
                        scene.objects.erase(scene.objects.begin() + static_cast<std::ptrdiff_t>(o));
                    } else {
                        ++o;
                    }
                }
                UnloadSceneNow(scene);
                s = 0; // the list changed; start over, skipping the surviving scene
            }
        }
        LoadSceneNow(load.name);
    }
    pendingLoads.erase(pendingLoads.begin(), pendingLoads.begin() + static_cast<std::ptrdiff_t>(loads));

    if (holesInFrameOrder > 0) {
        size_t kept = 0;
        for (Component* c : frameOrder) {
            if (c) {
                c->frameIndex = kept;
                frameOrder[kept++] = c;
            }
        }
        frameOrder.resize(kept);
        holesInFrameOrder = 0;
    }
}

// ---- shortcuts ----

SceneObject& CreateObject(std::string name) {
    return Runtime::Current().CreateObject(std::move(name));
}
SceneObject& MakeFromTemplate(const ObjectTemplate& t, Transform* parent) {
    return Runtime::Current().MakeFromTemplate(t, parent);
}
void Destroy(SceneObject& object) {
    Runtime::Current().Destroy(object);
}
void Destroy(Component& component) {
    Runtime::Current().Destroy(component);
}
void DestroyAtEndOfFrame(SceneObject& object) {
    Runtime::Current().DestroyAtEndOfFrame(object);
}
void DestroyAtEndOfFrame(Component& component) {
    Runtime::Current().DestroyAtEndOfFrame(component);
}
SceneObject* FindActiveObject(std::string_view name) {
    return Runtime::Current().FindActiveObject(name);
}

} // namespace Engine
