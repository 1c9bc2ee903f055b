/*
 * Counts correctly served customers and keeps a label in step with the count. Signals drive it: a
 * correct serve adds one, a reset returns the count to zero, and both redraw the label. Other code
 * reads the score through the GET_SCORE query, for which this component registers itself as
 * provider.
 */
#include "Game/Porridge/ScoreHandler.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

using Common::Assertion;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;
using IntProvider = Common::Query<Common::AnyObject, int>::Provider;

void ScoreHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(scoreLabel, this);
    // Shows the starting score at once, as the label is otherwise redrawn only when a signal
    // arrives.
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
