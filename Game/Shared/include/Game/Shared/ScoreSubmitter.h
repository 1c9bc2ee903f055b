#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiInputField.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

class ScoreBoard;

// The end screen's name entry: enters the finished play under the typed name on the board, once per
// play. Enter in the name field or the save button submits; the next play arms it again.
class ScoreSubmitter : public Engine::Component {
public:
    // Settings, set by the scene builder.
    Engine::Weak<Engine::UiInputField> nameField;
    Engine::Weak<ScoreBoard> board;
    // The name field and its button, hidden once the play is entered.
    Engine::Weak<Engine::SceneObject> entry;
    std::string game;
    // The finished play's score.
    std::function<int32_t()> score;

    // Bound to the save button and to the field's Enter.
    void Submit();
    // Bound to the play-again button: the next play can be entered.
    void Rearm();

    bool Submitted() const { return submitted; }
    // The place the last submitted play took (1 = best), 0 when it did not enter.
    int32_t LastPlace() const { return lastPlace; }

protected:
    void OnCreated() override;

private:
    bool submitted = false;
    int32_t lastPlace = 0;
};

} // namespace Game
