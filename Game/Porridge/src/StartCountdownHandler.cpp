/*
 * Runs the countdown before a game. A reset signal arms it and rewinds both the timer and the
 * text; each frame then steps the text until it reports the end, which is announced with
 * START_COUNTDOWN_DONE.
 */
#include "Game/Porridge/StartCountdownHandler.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

using Common::Assertion;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;

void StartCountdownHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(countdownLabel, this);
    AddSignalListener(LugawSignals::RESET_GAME,
                      Signal::SignalListener::Bind<&StartCountdownHandler::OnResetGame>(this));
}

void StartCountdownHandler::OnResetGame(const ISignalParameters*) {
    countdownStarted = true;
    startCountdownTimer.Reset();
    countdownText.Restart(countdownLabel.Get());
}

void StartCountdownHandler::OnFrame() {
    // The flag is never cleared here, so after the first reset it is HAS_GAME_STARTED turning true
    // that ends the stepping.
    if (!countdownStarted || LugawQueries::HAS_GAME_STARTED.Execute()) {
        return;
    }
    if (countdownText.Step(startCountdownTimer, START_COUNTDOWN_DURATION, countdownLabel.Get())) {
        LugawSignals::START_COUNTDOWN_DONE.Dispatch();
    }
}

} // namespace Game
