#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/ScoreSubmitter.h"
#include "Game/Shared/UiPop.h"
#include "Game/Shared/WeakQuery.h"

#include <cstdint>
#include <string>

namespace Game {

// What the end screen says about the play just ended, beside the score the game writes on it: the
// score counts up to its value while the screen comes in, the game's best before this play stands
// beside it ("Best" and the number), a new best is celebrated ("New best!" in the score's colour, a pop
// and the "NewBest" sound), the name typed last (kept in the player's settings) stands ready in the
// name field, and a play that scored nothing asks for no name.
class EndScreenSummary : public Engine::Component {
public:
    static constexpr const char* NEW_BEST_SOUND = "NewBest";
    static constexpr float COUNT_SECONDS = 0.6f;

    // Set by the scene builder.
    std::string game;
    WeakQuery<bool> hasEnded;
    WeakQuery<int32_t> score;
    Engine::Weak<Engine::UiText> scoreLabel;
    Engine::Weak<UiPop> scorePop;
    Engine::Weak<Engine::UiText> bestLabel;
    Engine::Weak<UiPop> bestPop;
    Engine::Weak<ScoreSubmitter> submitter;
    Engine::Color bestColor{0, 0, 0, 1};
    Engine::Color newBestColor{1, 0, 0, 1};

    bool IsCounting() const { return counting; }
    bool IsNewBest() const { return newBest; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void Begin();
    void Count();
    void RememberName();

    bool seenEnded = false;
    bool seenSubmitted = false;
    bool counting = false;
    bool newBest = false;
    int32_t finalScore = 0;
    int32_t shown = -1;
    float elapsed = 0.0f;
};

} // namespace Game
