/*
 * Refills every source when a new play resets the game, calling DoRefill directly so that no
 * refill sound plays and no frame passes first.
 */
#include "Game/Porridge/IngredientSourcesHandler.h"

#include "CommonCore/Assertion.h"
#include "Game/Porridge/IngredientSource.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

using Common::Assertion;

void IngredientSourcesHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    // One source is expected for each ingredient; a handle that has gone empty is skipped during
    // the reset.
    Assertion::IsTrue(sources.size() == Ingredient::ALL.size(), this);
    AddSignalListener(
        LugawSignals::RESET_GAME,
        Common::Signal::Signal::SignalListener::Bind<&IngredientSourcesHandler::OnResetGame>(this));
}

void IngredientSourcesHandler::OnResetGame(const Common::Signal::ISignalParameters*) {
    for (const auto& handle : sources) {
        if (IngredientSource* source = handle.Get()) {
            source->DoRefill();
        }
    }
}

} // namespace Game
