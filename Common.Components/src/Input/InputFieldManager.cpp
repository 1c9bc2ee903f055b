/*
 * Collects input fields and works out each frame whether one of them has focus. Fields arrive as a
 * parameter of a signal, which the manager listens to from OnCreated until OnDestroying. It holds
 * them weakly, so being registered here does not keep a field alive.
 */
#include "Common.Components/Input/InputFieldManager.h"

#include "Engine/Core/Runtime.h"

namespace Common {

namespace {

[[maybe_unused]] const bool startupHookAdded =
    (Engine::Runtime::AddStartupHook(&InputFieldManager::OnDomainReload), true);

} // namespace

void InputFieldManager::OnDomainReload() {
    CLEAR_LISTENERS.Execute();
}

void InputFieldManager::RegisterInputField(Engine::UiInputField& inputField) {
    // The signal object is reused for each registration, so what the previous one left is cleared
    // first.
    REGISTER_INPUT_FIELD.ClearParameters();
    REGISTER_INPUT_FIELD.AddParameter(INPUT_FIELD_PARAM, &inputField);
    REGISTER_INPUT_FIELD.Dispatch();
}

void InputFieldManager::OnCreated() {
    addMatcher = &AddField;
    registrations.Add(REGISTER_INPUT_FIELD,
                      Signal::Signal::SignalListener::Bind<&InputFieldManager::Register>(this));
}

void InputFieldManager::OnDestroying() {
    registrations.UndoAll();
}

void InputFieldManager::Register(const Signal::ISignalParameters* parameters) {
    if (!parameters) {
        return;
    }
    parameters->GetParameter<Engine::UiInputField*>(INPUT_FIELD_PARAM)
        .Match([this](Engine::UiInputField* field) { addMatcher(*this, field); });
}

void InputFieldManager::AddField(InputFieldManager& manager, Engine::UiInputField* field) {
    manager.inputFields.Add(Engine::Weak<Engine::UiInputField>(field));
}

void InputFieldManager::OnFrame() {
    // Cleared before the scan, so focus is lost as soon as no live field reports it.
    hasFocus = false;
    for (int32_t i = 0; i < inputFields.Count(); ++i) {
        const Engine::UiInputField* field = inputFields[i].Get();
        if (field && field->IsFocused()) {
            hasFocus = true;
            break;
        }
    }
}

} // namespace Common
