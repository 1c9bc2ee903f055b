#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiInputField.h"
#include "Game/Shared/PlayResult.h"
#include "Game/Shared/ScoreTable.h"
#include "Game/Shared/WeakQuery.h"

#include <cstdint>

namespace Game {

// The end screen's name field ("NameField"): registers its text field with the input field manager, so
// that no input processor runs while the player types, and keeps the typed name with the play's score
// in the play's result.
class NameEntry : public Engine::Component {
public:
    // As long as the high-score table keeps.
    static constexpr int32_t MAX_NAME_LENGTH = static_cast<int32_t>(ScoreTable::MAX_NAME_LENGTH);

    // Set by the scene builder.
    Engine::Weak<Engine::UiInputField> field;
    // The play's score, read from the component that keeps it; 0 once that component is gone.
    WeakQuery<int32_t> score;
    // Shown while the field is empty and not being typed into.
    Engine::Weak<Engine::SceneObject> hint;

    // The name as it stands now and the play's score.
    const PlayResult& Result();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    PlayResult result;
};

} // namespace Game
