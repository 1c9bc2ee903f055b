#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "CommonCore/Query.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Animation.h"
#include "Engine/Ui/UiText.h"

namespace Game {

// Owns the flow of a porridge play: title screen, the started and ended flags, and the end screen.
class LugawController : public Common::Signal::SignalHandlerComponent {
public:
    static constexpr const char* TRANSITION_IN_GAME_END = "TransitionInGameEnd";
    static constexpr const char* TRANSITION_OUT_GAME_END = "TransitionOutGameEnd";

    Engine::Weak<Engine::SceneObject> titleScreenRoot;
    Engine::Weak<Engine::Animation> gameEndScreenAnimation;
    Engine::Weak<Engine::UiText> gameEndScreenScoreLabel;

    // Bound to the title screen's start button; acts only while the title shows.
    void StartGame();
    // Bound to the end screen's play-again button; acts only once the play has ended.
    void PlayAgain();
    void ResetGame();

    bool GameStarted() const { return gameStarted; }
    bool GameEnded() const { return gameEnded; }

protected:
    void OnCreated() override;

private:
    void OnStartCountdownDone(const Common::Signal::ISignalParameters* parameters);
    void OnGameEnded(const Common::Signal::ISignalParameters* parameters);
    bool HasGameStarted(const Common::AnyObject&) { return gameStarted; }
    bool HasGameEnded(const Common::AnyObject&) { return gameEnded; }

    bool gameStarted = false;
    bool gameEnded = false;
};

} // namespace Game
