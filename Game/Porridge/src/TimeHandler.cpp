/*
 * Runs the game's clock and shows it on a slider. The timer advances only after START_TIME has
 * arrived; when it runs out, the clock stops itself and dispatches GAME_ENDED.
 */
#include "Game/Porridge/TimeHandler.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

using Common::Assertion;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;

void TimeHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(timeBar, this);
    // The timer must exist before the listeners are added, since OnResetGame uses it without a
    // check.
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
        // Cleared before the dispatch, so GAME_ENDED goes out once per run and a listener that
        // starts the time again is not overruled afterwards.
        started = false;
        LugawSignals::GAME_ENDED.Dispatch();
    }
}

} // namespace Game
