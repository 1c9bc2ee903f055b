/*
 * Updates the registered input processors and holds them back while an input field has focus. The
 * shared manager is created on first request, on an object of its own together with an
 * InputFieldManager, and later requests find it through a weak handle.
 */
#include "Common.Components/Input/InputProcessorManager.h"

#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

namespace Common {

namespace {

[[maybe_unused]] const bool startupHookAdded =
    (Engine::Runtime::AddStartupHook(&InputProcessorManager::OnDomainReload), true);

} // namespace

InputProcessorManager& InputProcessorManager::Instance() {
    if (InputProcessorManager* existing = INSTANCE.Get()) {
        return *existing;
    }
    Engine::SceneObject& object = Engine::CreateObject("InputProcessorManager");
    object.AddComponent<DontDestroyOnLoadComponent>();
    // Added ahead of the manager, whose OnCreated then finds it and does not add a second one.
    object.AddComponent<InputFieldManager>();
    InputProcessorManager& made = object.AddComponent<InputProcessorManager>();
    INSTANCE = Engine::Weak<InputProcessorManager>(made);
    return made;
}

void InputProcessorManager::OnCreated() {
    InputFieldManager* fields = GetComponent<InputFieldManager>();
    if (!fields) {
        // Required companion: added when the manager was put on an object without one.
        fields = &Owner().AddComponent<InputFieldManager>();
    }
    inputFieldManager = Engine::Weak<InputFieldManager>(fields);
    Init(UpdateAction::Bind<&InputProcessorManager::UpdateProcessor>(this));
}

void InputProcessorManager::UpdateProcessor(InputProcessor& processor) {
    const InputFieldManager* fields = inputFieldManager.Get();
    // A missing field manager counts as no focus. With focus, ExecuteUpdate is skipped entirely,
    // so the routine for removed input does not run either.
    if (fields && fields->HasFocus()) {
        return;
    }
    processor.ExecuteUpdate();
}

} // namespace Common
