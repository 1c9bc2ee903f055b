#pragma once

#include "CommonCore/Registrations.h"
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/SimpleList.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Ui/UiInputField.h"

#include <string_view>

namespace Common {

// Knows the text input fields that registered through "RegisterInputField" and, once per frame,
// whether one of them is taking typed input. Fields that are destroyed while registered are skipped.
class InputFieldManager : public Engine::Component {
public:
    static inline Signal::Signal REGISTER_INPUT_FIELD{"RegisterInputField"};
    static constexpr std::string_view INPUT_FIELD_PARAM = "InputField";

    static inline StaticFieldsInvoker CLEAR_LISTENERS{"ClearListeners", REGISTER_INPUT_FIELD};

    // Start-up operation, registered as an engine start-up hook: runs before the first scene loads.
    static void OnDomainReload();

    // Sends the field under "InputField".
    static void RegisterInputField(Engine::UiInputField& inputField);

    bool HasFocus() const { return hasFocus; }
    int32_t FieldCount() const { return inputFields.Count(); }

    // The signal handler: appends the field it carries (no check for duplicates).
    void Register(const Signal::ISignalParameters* parameters);

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroying() override;

private:
    static void AddField(InputFieldManager& manager, Engine::UiInputField* field);

    bool hasFocus = false;
    SimpleList<Engine::Weak<Engine::UiInputField>> inputFields{5};
    void (*addMatcher)(InputFieldManager& manager, Engine::UiInputField* field) = nullptr;
    Registrations registrations;
};

} // namespace Common
