/*
 * Gives engine code one object to call for scenes, objects, pointer input and routines, and drives
 * the frame. The runtime owns a loader, a lifecycle, a routine runner and a pointer router, and
 * many methods only pass a call on to one of them. Start runs the start-up hooks and opens the
 * first scene; Run then repeats Step until quitting is requested or the frame limit is reached.
 * Scene loads and end-of-frame destruction are only queued when asked for, and Step carries them
 * out after the components and routines have run. The free functions at the end act on the current
 * runtime.
 */
#include "Engine/Core/Runtime.h"

#include "Core/EscapedErrors.h"
#include "Core/Lifecycle.h"
#include "Core/PointerRouter.h"
#include "Core/RoutineRunner.h"
#include "Core/SceneLoader.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Platform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

// Set by the constructor, Start and Step, so with several runtimes the one last made, started or
// stepped is current.
Runtime* Runtime::current = nullptr;

namespace {

// A local static is made on the first call, so a hook can be added during static initialisation of
// another source file, whatever the order. All runtimes in the process share the list.
std::vector<Runtime::StartupHook>& StartupHooks() {
    static std::vector<Runtime::StartupHook> hooks;
    return hooks;
}

} // namespace

// The lifecycle is built from the routine runner and the loader from the lifecycle. Members
// initialise in the order the class declares them, not the order written here, so the class must
// declare them in this order of dependence.
Runtime::Runtime(Platform& p)
    : platform(&p), routines(std::make_unique<RoutineRunner>()),
      lifecycle(std::make_unique<Lifecycle>(*routines)), loader(std::make_unique<SceneLoader>(*lifecycle)),
      pointer(std::make_unique<PointerRouter>()) {
    // Set before the platform is told, so that its Attached handler can already reach this runtime
    // as the current one.
    current = this;
    platform->Attached(*this);
}

Runtime::~Runtime() {
    // Teardown runs as this runtime, so that what the steps undo is undone in its own state.
    Runtime* previous = current;
    current = this;
    // Scenes close in reverse order of loading; every object gets its disable and destruction steps.
    loader->CloseAll();
    // Only after the scenes are closed: component teardown may still stop routines through this
    // runtime, and StopRoutinesOf dereferences the runner.
    routines.reset();
    // Popped one by one so that the newest extension goes first; clearing the vector would leave
    // the order open.
    while (!extensions.empty()) {
        extensions.pop_back();
    }
    // Later subsystems may refer to earlier ones as they go.
    for (size_t i = states.size(); i-- > 0;) {
        states[i].reset();
    }
    // When another runtime was current before the teardown, it becomes current again; when it was
    // this one, none is left.
    current = previous == this ? nullptr : previous;
}

void Runtime::NoRuntime() {
    throw std::logic_error(
        "No engine runtime: make an Engine::Runtime before using the engine's subsystems.");
}

// A hook that is already listed is ignored, so registering it twice still runs it once per Start.
void Runtime::AddStartupHook(StartupHook hook) {
    auto& hooks = StartupHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) {
        hooks.push_back(hook);
    }
}

// ---- scenes ----

void Runtime::RegisterScene(std::string name, Scene::Builder builder) {
    loader->Register(std::move(name), std::move(builder));
}
bool Runtime::IsSceneRegistered(std::string_view name) const {
    return loader->IsRegistered(name);
}

// A hook that throws is logged and the remaining hooks still run. The first scene is loaded at
// once rather than queued, so it is open when this returns.
void Runtime::Start(std::string_view firstScene) {
    current = this;
    for (StartupHook hook : StartupHooks()) {
        try {
            hook();
        } catch (...) {
            LogEscaped(std::current_exception(), "in a start-up hook");
        }
    }
    loader->LoadNow(std::string(firstScene));
}

void Runtime::LoadScene(std::string_view name, SceneLoadMode mode) {
    loader->Queue(name, mode, false);
}
void Runtime::UnloadScene(std::string_view name) {
    // The mode has no effect here: RunPendingLoads deals with an unload entry before it looks at
    // the mode.
    loader->Queue(name, SceneLoadMode::Additive, true);
}
Scene* Runtime::FindScene(std::string_view name) const {
    return loader->Find(name);
}
bool Runtime::HasPendingSceneLoads() const {
    return loader->HasPendingLoads();
}
size_t Runtime::SceneCount() const {
    return loader->Count();
}
Scene& Runtime::GetScene(size_t index) const {
    return loader->At(index);
}

// ---- objects ----

SceneObject& Runtime::CreateObject(std::string name) {
    return loader->TargetScene().CreateObject(std::move(name));
}

// Construction is bracketed on the lifecycle, and the builder's exceptions are caught inside the
// bracket so that the end call still follows. The caller then gets the root with whatever the
// builder had added so far.
SceneObject& Runtime::MakeFromTemplate(const ObjectTemplate& objectTemplate, Transform* parent) {
    lifecycle->BeginConstruction();
    SceneObject& root = CreateObject(objectTemplate.Name() + "(Clone)");
    if (parent) {
        // Parented before the builder runs, so the builder already sees the final hierarchy. The
        // root keeps its local placement and therefore sits relative to the parent.
        root.GetTransform().SetParent(parent, false);
    }
    try {
        objectTemplate.Build(root);
    } catch (...) {
        LogEscaped(std::current_exception(),
                   "in the builder of object template '" + objectTemplate.Name() + "'");
    }
    lifecycle->EndConstruction();
    return root;
}

// Walks the scenes in list order and each scene's objects in theirs, and returns the first active
// match. The cost grows with the number of objects, so callers that need the object often should
// keep the result.
SceneObject* Runtime::FindActiveObject(std::string_view name) const {
    for (size_t s = 0; s < loader->Count(); ++s) {
        const Scene& scene = loader->At(s);
        for (size_t o = 0; o < scene.ObjectCount(); ++o) {
            SceneObject& object = scene.GetObject(o);
            if (object.Name() == name && object.ActiveInHierarchy()) {
                return &object;
            }
        }
    }
    return nullptr;
}

void Runtime::Destroy(SceneObject& object) {
    lifecycle->Destroy(object);
}
void Runtime::Destroy(Component& component) {
    lifecycle->Destroy(component);
}
void Runtime::DestroyAtEndOfFrame(SceneObject& object) {
    lifecycle->DestroyAtEndOfFrame(object);
}
void Runtime::DestroyAtEndOfFrame(Component& component) {
    lifecycle->DestroyAtEndOfFrame(component);
}

void Runtime::Attached(Component& component) {
    lifecycle->Attached(component);
}
void Runtime::RunEnable(Component& component) {
    lifecycle->RunEnable(component);
}
void Runtime::RunDisable(Component& component) {
    lifecycle->RunDisable(component);
}
void Runtime::ActivityChanged(SceneObject& root, bool nowActive) {
    lifecycle->ActivityChanged(root, nowActive);
}

// ---- pointer ----

void Runtime::AddPicker(Picker picker, void* context, int priority) {
    pointer->AddPicker(picker, context, priority);
}
void Runtime::RemovePicker(Picker picker, void* context) {
    pointer->RemovePicker(picker, context);
}
void Runtime::AddPointerHook(PointerHook hook, void* context) {
    pointer->AddPointerHook(hook, context);
}
void Runtime::RemovePointerHook(PointerHook hook, void* context) {
    pointer->RemovePointerHook(hook, context);
}
SceneObject* Runtime::PickAt(Vector2 screenPosition) const {
    return pointer->PickAt(screenPosition);
}
bool Runtime::IsUnderPointer(const SceneObject& object, Vector2 screenPosition) const {
    SceneObject* hit = PickAt(screenPosition);
    // A hit on a descendant counts as a hit on the object, so a label on a button still means the
    // button. Nothing under the pointer gives false.
    return hit && (hit == &object || hit->GetTransform().IsChildOf(object.GetTransform()));
}

// ---- routines ----

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
    return routines->Start(owner, std::move(routine));
}
void Runtime::StopRoutine(RoutineId id) {
    routines->Stop(id);
}
void Runtime::StopRoutinesOf(const Component& owner) {
    routines->StopAllOf(owner);
}

// ---- the frame ----

void Runtime::Step() {
    current = this;
    // The clock moves first, so that everything later in the step reads this frame's number and
    // delta time.
    Time::BeginFrame(platform->NextFrameTime());
    Input::BeginFrame();
    Keyboard::BeginFrame();
    if (!pointer->ProcessEvents(*platform)) {
        // The frame in progress is still finished and presented; Run sees the flag before it would
        // begin the next one.
        quitRequested = true;
    }
    lifecycle->RunFirstFrameSteps();
    lifecycle->RunFrameSteps();
    routines->ResumeAll();
    // Queued destruction comes before the scene loads, so an object due to go is not first moved
    // among the survivors of a single load.
    lifecycle->DestroyQueued();
    loader->RunPendingLoads();
    lifecycle->CompactFrameOrder();
    platform->Present(*this);
}

// A negative limit means no limit. With 3, at most three steps run; with 0, none.
void Runtime::Run(int64_t maxFrames) {
    for (int64_t frame = 0; !quitRequested && (maxFrames < 0 || frame < maxFrames); ++frame) {
        Step();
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
