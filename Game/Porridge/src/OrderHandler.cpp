#include "Game/Porridge/OrderHandler.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

using Common::Assertion;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;

void OrderHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(viewRoot, this);
    Assertion::NotNull(bowlView, this);
    registrations.Add(
        LugawSignals::SHOW_ORDER,
        Common::Signal::TypedSignal<BowlValue>::SignalListener::Bind<&OrderHandler::ShowOrder>(this));
    AddSignalListener(LugawSignals::HIDE_ORDER, Signal::SignalListener::Bind<&OrderHandler::Hide>(this));
    AddSignalListener(LugawSignals::GAME_ENDED, Signal::SignalListener::Bind<&OrderHandler::Hide>(this));
    AddSignalListener(LugawSignals::RESET_GAME,
                      Signal::SignalListener::Bind<&OrderHandler::HideOnReset>(this));
}

void OrderHandler::ShowOrder(const BowlValue& bowl) {
    shownDuringReset = LugawSignals::RESET_GAME.CurrentDispatch();
    if (Engine::SceneObject* root = viewRoot.Get()) {
        root->SetActive(true);
    }
    if (BowlView* v = bowlView.Get()) {
        v->UpdateView(bowl);
    }
}

void OrderHandler::Hide(const ISignalParameters*) {
    if (Engine::SceneObject* root = viewRoot.Get()) {
        root->SetActive(false);
    }
}

// A reset hides what the previous play showed. A customer made by this very reset that is already
// waiting (its waiting point is its start point) showed its order inside the reset: that order belongs
// to the new play and stays, whether the customers' controller heard the reset before or after us.
void OrderHandler::HideOnReset(const ISignalParameters* parameters) {
    if (shownDuringReset != 0 && shownDuringReset == LugawSignals::RESET_GAME.CurrentDispatch()) {
        return;
    }
    Hide(parameters);
}

} // namespace Game
