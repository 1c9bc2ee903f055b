/*
 * One ingredient's stock, taken from by pressing its tile. An accepted press lowers the count,
 * updates the view and sends ADD_INGREDIENT; the last portion brings up the refill button.
 * Refilling goes through DoRefill, a frame after the button's tap or directly when called from
 * outside.
 */
#include "Game/Porridge/IngredientSource.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Input.h"
#include "Game/Porridge/IngredientSourceView.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/WorldInput.h"

#include <string>

namespace Game {

using Common::Assertion;

void IngredientSource::OnCreated() {
    Assertion::NotEmpty(ingredientId, this);
    Assertion::NotNull(view, this);
    Assertion::NotNull(refillButton, this);
    // Throws when the id set on this component matches no ingredient.
    ingredient = Ingredient::Convert(ingredientId);
    if (Engine::SceneObject* button = refillButton.Get()) {
        button->SetActive(false);
    }
}

void IngredientSource::OnPointerPressed() {
    // A press outside a running play or on an empty source ends here without a sound.
    if (!WorldInput::TakesTouch(Engine::Input::PointerPosition()) ||
        !LugawQueries::HAS_GAME_STARTED.Execute() || LugawQueries::HAS_GAME_ENDED.Execute() ||
        currentCount == 0) {
        return;
    }
    std::string_view sound;
    // A refused ingredient costs no stock and only plays the invalid sound.
    if (LugawQueries::CAN_ADD_INGREDIENT.Execute(ingredient)) {
        --currentCount;
        if (currentCount <= 0) {
            if (Engine::SceneObject* button = refillButton.Get()) {
                button->SetActive(true);
            }
        }
        if (IngredientSourceView* v = view.Get()) {
            v->UpdateDisplay(currentCount);
        }
        // Sent after the count and the view have changed, so listeners meet the reduced stock.
        LugawSignals::ADD_INGREDIENT.Dispatch(ingredient);
        sound = SoundEffectsIds::VALID;
    } else {
        sound = SoundEffectsIds::INVALID;
    }
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(sound)));
}

void IngredientSource::Refill() {
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(SoundEffectsIds::REFILL)));
    // The sound plays at once, but the stock returns a frame later; until then a press on the
    // empty tile still does nothing.
    StartRoutine(RefillNextFrame());
}

Engine::Routine IngredientSource::RefillNextFrame() {
    co_await Engine::NextFrame{};
    DoRefill();
}

void IngredientSource::DoRefill() {
    currentCount = max;
    if (IngredientSourceView* v = view.Get()) {
        v->UpdateDisplay(max);
    }
    if (Engine::SceneObject* button = refillButton.Get()) {
        button->SetActive(false);
    }
}

} // namespace Game
