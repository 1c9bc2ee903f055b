/*
 * Ties a text field to a play's result. The field gets its length limit and is registered at
 * creation, the hint over it is switched each frame, and name and score are read when Result is
 * called.
 */
#include "Game/Shared/NameEntry.h"

#include "Common.Components/Input/InputFieldManager.h"
#include "Common.Components/Input/InputProcessorManager.h"
#include "CommonCore/Assertion.h"

namespace Game {

void NameEntry::OnCreated() {
    Common::Assertion::NotNull(field, this);
    // The field manager lives beside the processors' manager; asking for it makes both.
    Common::InputProcessorManager::Instance();
    if (Engine::UiInputField* input = field.Get()) {
        input->characterLimit = MAX_NAME_LENGTH;
        Common::InputFieldManager::RegisterInputField(*input);
    }
}

void NameEntry::OnFrame() {
    const Engine::UiInputField* input = field.Get();
    if (Engine::SceneObject* shown = hint.Get()) {
        // Focus alone hides the hint, even before the first letter is typed.
        const bool wanted = input && input->Text().empty() && !input->IsFocused();
        if (shown->ActiveSelf() != wanted) {
            shown->SetActive(wanted);
        }
    }
}

const PlayResult& NameEntry::Result() {
    if (const Engine::UiInputField* input = field.Get()) {
        result.playerName = input->Text();
    }
    // Without a score callback the score is 0.
    result.score = score ? score() : 0;
    return result;
}

} // namespace Game
