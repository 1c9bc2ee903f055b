/*
 * Leads a play through its phases with two flags that other components read as queries. StartGame
 * and PlayAgain both go through ResetGame, the end of the countdown marks the play as started and
 * starts the clock, and GAME_ENDED fills and shows the end screen. The started flag stays true
 * after the end, so code that asks whether a play is running must test both queries.
 */
#include "Game/Porridge/LugawController.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

using Common::Assertion;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;
using BoolProvider = Common::Query<Common::AnyObject, bool>::Provider;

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
    // Acts once: a second tap before the title has gone would start the play over.
    Engine::SceneObject* title = titleScreenRoot.Get();
    if (title && !title->ActiveSelf()) {
        return;
    }
    if (title) {
        title->SetActive(false);
    }
    ResetGame();
}

void LugawController::ResetGame() {
    // Both flags are cleared before the signal, so listeners that query them during the reset
    // already see the new play.
    gameStarted = false;
    gameEnded = false;
    LugawSignals::RESET_GAME.Dispatch();
}

void LugawController::OnStartCountdownDone(const ISignalParameters*) {
    // Set before START_TIME goes out, so its listeners find the game started.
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
    // From here on PlayAgain accepts a tap; a GAME_ENDED listener that runs before this handler
    // still sees the play as not ended.
    gameEnded = true;
}

void LugawController::PlayAgain() {
    // Acts once per end screen: a second tap while the screen slides out would reset the new play.
    if (!gameEnded) {
        return;
    }
    if (Engine::Animation* animation = gameEndScreenAnimation.Get()) {
        animation->Play(TRANSITION_OUT_GAME_END);
    }
    ResetGame();
}

} // namespace Game
