#include "Game/Porridge/StartCountdownHandler.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"
#include <string>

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

} // namespace Game
