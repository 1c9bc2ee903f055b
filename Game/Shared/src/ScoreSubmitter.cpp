/*
 * Sends one score with the typed name to a score board, then hides the entry row until Rearm
 * allows the next submission.
 */
#include "Game/Shared/ScoreSubmitter.h"

#include "CommonCore/Assertion.h"
#include "Game/Shared/ScoreBoard.h"

namespace Game {

using Common::Assertion;

void ScoreSubmitter::OnCreated() {
    Assertion::NotNull(nameField, this);
    Assertion::NotNull(board, this);
    Assertion::NotEmpty(game, this);
    Assertion::IsTrue(static_cast<bool>(score), "score", this);
}

void ScoreSubmitter::Submit() {
    ScoreBoard* target = board.Get();
    if (submitted || !target || !score) {
        return;
    }
    Engine::UiInputField* field = nameField.Get();
    // Set before the call, so a second Submit does nothing until Rearm clears the flag.
    submitted = true;
    // score is called here, so the value sent is the one at the moment of submitting.
    lastPlace = target->SubmitScore(game, field ? field->Text() : std::string_view(), score());
    if (Engine::SceneObject* row = entry.Get()) {
        row->SetActive(false);
    }
}

void ScoreSubmitter::Rearm() {
    submitted = false;
    if (ScoreBoard* target = board.Get()) {
        target->Unhighlight();
    }
    if (Engine::UiInputField* field = nameField.Get()) {
        field->SetText("");
    }
    if (Engine::SceneObject* row = entry.Get()) {
        row->SetActive(true);
    }
}

} // namespace Game
