/*
 * Runs a round of the porridge game with four components that work together through signals and
 * queries. StartGame and PlayAgain lead to RESET_GAME, which zeroes the score, resets the play
 * timer and shows the countdown. When the countdown runs out it sends START_COUNTDOWN_DONE, the
 * controller answers with START_TIME, and the play timer then runs until it sends GAME_ENDED. The
 * controller holds the started and ended flags and reads the final score with GET_SCORE. Listeners
 * are added in OnCreated, so the components must be set up before StartGame runs.
 */
#include "CommonCore/Assertion.h"
#include "Game/LugawController.h"
#include "Game/LugawQueries.h"
#include "Game/LugawSignals.h"
#include "Game/ScoreHandler.h"
#include "Game/StartCountdownHandler.h"
#include "Game/TimeHandler.h"

#include <cmath>
#include <string>

namespace Game {

using Common::Assertion;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;
using BoolProvider = Common::Query<Common::AnyObject, bool>::Provider;
using IntProvider = Common::Query<Common::AnyObject, int>::Provider;

// ---- LugawController ----

void LugawController::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(titleScreenRoot, this);
    Assertion::NotNull(gameEndScreenAnimation, this);
    Assertion::NotNull(gameEndScreenScoreLabel, this);
    AddSignalListener(LugawSignals::START_COUNTDOWN_DONE,
                      Signal::SignalListener::Bind<&LugawController::OnStartCountdownDone>(this));
    AddSignalListener(LugawSignals::GAME_ENDED,
                      Signal::SignalListener::Bind<&LugawController::OnGameEnded>(this));
    registrations.Provide(LugawQueries::HAS_GAME_STARTED,
                          BoolProvider::Bind<&LugawController::HasGameStarted>(this));
    registrations.Provide(LugawQueries::HAS_GAME_ENDED,
                          BoolProvider::Bind<&LugawController::HasGameEnded>(this));
    if (Engine::SceneObject* title = titleScreenRoot.Get()) {
        title->SetActive(true);
    }
}

void LugawController::StartGame() {
    if (Engine::SceneObject* title = titleScreenRoot.Get()) {
        title->SetActive(false);
    }
    ResetGame();
}

void LugawController::ResetGame() {
    // Both flags are cleared before the signal goes out, because StartCountdownHandler skips its
    // frames while HAS_GAME_STARTED answers true. With the old value left in place, a replay would
    // not count down.
    gameStarted = false;
    gameEnded = false;
    LugawSignals::RESET_GAME.Dispatch();
}

void LugawController::OnStartCountdownDone(const ISignalParameters*) {
    // This also ends the countdown. Its OnFrame leaves countdownStarted set and relies on
    // HAS_GAME_STARTED to stop, so without this flag the done signal would go out again on later
    // frames.
    gameStarted = true;
    LugawSignals::START_TIME.Dispatch();
}

void LugawController::OnGameEnded(const ISignalParameters*) {
    int score = LugawQueries::GET_SCORE.Execute();
    if (Engine::UiText* label = gameEndScreenScoreLabel.Get()) {
        label->SetText(std::to_string(score));
    }
    if (Engine::Animation* animation = gameEndScreenAnimation.Get()) {
        animation->Play(TRANSITION_IN_GAME_END);
    }
    // gameStarted stays true here, so both flags hold from the end of play until ResetGame. Code
    // that needs a play in progress has to ask for started and not ended.
    gameEnded = true;
}

void LugawController::PlayAgain() {
    if (Engine::Animation* animation = gameEndScreenAnimation.Get()) {
        animation->Play(TRANSITION_OUT_GAME_END);
    }
    ResetGame();
}

// ---- StartCountdownHandler ----

void StartCountdownHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(countdownLabel, this);
    AddSignalListener(LugawSignals::RESET_GAME,
                      Signal::SignalListener::Bind<&StartCountdownHandler::OnResetGame>(this));
}

void StartCountdownHandler::OnResetGame(const ISignalParameters*) {
    countdownStarted = true;
    startCountdownTimer.Reset();
    if (Engine::UiText* label = countdownLabel.Get()) {
        label->Owner().SetActive(true);
    }
}

void StartCountdownHandler::OnFrame() {
    if (!countdownStarted || LugawQueries::HAS_GAME_STARTED.Execute()) {
        return;
    }
    startCountdownTimer.Update();
    Engine::UiText* label = countdownLabel.Get();
    if (startCountdownTimer.HasElapsed()) {
        if (label) {
            label->Owner().SetActive(false);
        }
        LugawSignals::START_COUNTDOWN_DONE.Dispatch();
        return;
    }
    // Rounds down to whole seconds: with 2.4 seconds left the label reads 2, and during the last
    // second the value 0 is shown as Go!. The text is written again only when this number changes.
    int remaining =
        static_cast<int>(std::floor(START_COUNTDOWN_DURATION - startCountdownTimer.GetPolledTime()));
    if (remaining == previousRemaining) {
        return;
    }
    if (label) {
        label->SetText(remaining == 0 ? std::string("Go!") : std::to_string(remaining));
    }
    previousRemaining = remaining;
}

// ---- TimeHandler ----

void TimeHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(timeBar, this);
    // Made here because duration is set by the scene. UpdateDisplay skips the bar while the timer
    // is empty, but OnResetGame and OnFrame use it unchecked, so it has to exist before either
    // runs.
    timer.emplace(duration);
    UpdateDisplay();
    AddSignalListener(LugawSignals::RESET_GAME,
                      Signal::SignalListener::Bind<&TimeHandler::OnResetGame>(this));
    AddSignalListener(LugawSignals::START_TIME,
                      Signal::SignalListener::Bind<&TimeHandler::OnStartTime>(this));
}

void TimeHandler::UpdateDisplay() {
    if (Engine::UiSlider* bar = timeBar.Get(); bar && timer) {
        bar->SetValue(timer->GetRatio());
    }
}

void TimeHandler::OnResetGame(const ISignalParameters*) {
    timer->Reset();
    UpdateDisplay();
}

void TimeHandler::OnStartTime(const ISignalParameters*) {
    started = true;
}

void TimeHandler::OnFrame() {
    if (!started) {
        return;
    }
    timer->Update();
    UpdateDisplay();
    if (timer->HasElapsed()) {
        // Later frames now return early, so GAME_ENDED goes out once for each START_TIME.
        started = false;
        LugawSignals::GAME_ENDED.Dispatch();
    }
}

// ---- ScoreHandler ----

void ScoreHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(scoreLabel, this);
    UpdateDisplay();
    AddSignalListener(LugawSignals::RESET_GAME,
                      Signal::SignalListener::Bind<&ScoreHandler::OnResetGame>(this));
    AddSignalListener(LugawSignals::CUSTOMER_CORRECTLY_SERVED,
                      Signal::SignalListener::Bind<&ScoreHandler::OnCustomerCorrectlyServed>(this));
    registrations.Provide(LugawQueries::GET_SCORE, IntProvider::Bind<&ScoreHandler::GetScore>(this));
}

void ScoreHandler::OnResetGame(const ISignalParameters*) {
    score = 0;
    UpdateDisplay();
}

void ScoreHandler::OnCustomerCorrectlyServed(const ISignalParameters*) {
    ++score;
    UpdateDisplay();
}

void ScoreHandler::UpdateDisplay() {
    if (Engine::UiText* label = scoreLabel.Get()) {
        label->SetText(std::to_string(score));
    }
}

} // namespace Game
