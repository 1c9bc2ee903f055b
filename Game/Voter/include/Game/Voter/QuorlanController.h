#pragma once

#include "Common.Components/PrefabManager.h"
#include "Common.Components/Time/CountdownTimer.h"
#include "CommonCore/Query.h"
#include "CommonCore/Registrations.h"
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Animation.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/StartCountdownText.h"
#include "Game/Voter/VoterGenerator.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Game {

// Runs a play of the voter game: the start button resets the game and has the generator place a new
// crowd, a countdown ("3", "2", "1", "Go!") runs, then the game timer on the time bar; each
// converted voter scores a point and bursts a pooled particle effect; when the time is up the final
// score shows on the end screen with a button to play again. Also the voter game's channel class.
class QuorlanController : public Engine::Component {
public:
    static constexpr const char* TRANSITION_IN_GAME_END = "TransitionInGameEnd";
    static constexpr const char* TRANSITION_OUT_GAME_END = "TransitionOutGameEnd";
    static constexpr std::string_view CONVERTED_EFFECT = "ConvertedEffect";

    // ---- channels ----
    // A tap converted a voter: Params::VOTER_OBJECT holds its scene object (Engine::SceneObject*).
    static inline Common::Signal::Signal VOTER_ENGAGED{"VoterEngaged"};
    // Whether voters take taps: true from the end of the start countdown, and still after the end.
    static inline Common::Query<Common::AnyObject, bool> HAS_STARTED;

    static inline Common::StaticFieldsInvoker CLEAR_PROVIDERS{"ClearProvider", VOTER_ENGAGED, HAS_STARTED};
    static inline Common::StaticFieldsInvoker CLEAR_LISTENERS{"ClearListeners", VOTER_ENGAGED, HAS_STARTED};

    // Start-up operation: runs before the first scene loads.
    static void ResetStatic() {
        CLEAR_PROVIDERS.Execute();
        CLEAR_LISTENERS.Execute();
    }

    // Shows a conversion effect at the converted voter; without a voter, nothing.
    struct ShowParticleEffectMatcher {
        Engine::Weak<Common::PrefabManager> pool;

        void OnSome(Engine::SceneObject* const& voterGo) const;
        void OnNone() const {}
    };

    // ---- settings, set by the scene builder ----
    Engine::Weak<VoterGenerator> voterGenerator;
    Engine::Weak<Engine::UiText> scoreLabel;
    Engine::Weak<Engine::UiSlider> timeBar;
    Engine::Weak<Engine::UiText> countdownLabel;
    Engine::Weak<Engine::Animation> gameEndAnimation;
    Engine::Weak<Engine::UiText> finalScoreLabel;
    Engine::Weak<Engine::SceneObject> titleScreen;
    Engine::Weak<Common::PrefabManager> pool;
    float duration = 10.0f;
    float startCountdownDuration = 4.0f;
    // The web site GoToWebsite opens.
    std::string websiteUrl;

    // Bound to the title screen's start button; acts only while the title shows.
    void StartGame();
    // Bound to the end screen's play-again button; acts only once the play has ended.
    void PlayAgain();
    // Bound to the web-site button.
    void GoToWebsite();
    // Starts a play over: flags, timers, score and time bar at once, the crowd over the next frames.
    void Reset();

    int32_t Score() const { return score; }
    // Plays begun (resets) since creation, so that a watcher sees every new play, even one begun
    // while another runs.
    int32_t Plays() const { return plays; }
    bool Started() const { return started; }
    bool GameEnded() const { return gameEnded; }
    const Common::CountdownTimer* StartCountTimer() const {
        return startCountTimer ? &*startCountTimer : nullptr;
    }
    const Common::CountdownTimer* ElectionTimer() const { return electionTimer ? &*electionTimer : nullptr; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroying() override;

private:
    void OnVoterEngaged(const Common::Signal::ISignalParameters* parameters);
    bool HasStarted(const Common::AnyObject&) { return started; }
    void RunStartCountdown();
    void RunGameTimer();
    void ShowScore(Engine::UiText* label) const;

    int32_t score = 0;
    int32_t plays = 0;
    bool started = false;
    bool gameEnded = false;
    std::optional<Common::CountdownTimer> startCountTimer;
    std::optional<Common::CountdownTimer> electionTimer;
    StartCountdownText countdownText;
    // Set by the first StartGame: before it the title screen waits and nothing counts down.
    bool playing = false;
    // The crowd being placed, so that a new play stops the old placement before starting its own.
    Engine::RoutineId generateRoutine = 0;
    Common::Registrations registrations;
};

} // namespace Game
