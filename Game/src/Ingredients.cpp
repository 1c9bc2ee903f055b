/*
 * Keeps the stock of each ingredient and draws both the stock and the bowl's contents. A press on
 * a source asks CAN_ADD_INGREDIENT, and if the answer is yes takes one unit, redraws the stock and
 * sends ADD_INGREDIENT. An empty source shows its refill button, which fills it again one frame
 * later, while RESET_GAME fills the listed sources at once. Views only draw the count they are
 * handed; the source owns it.
 */
#include "CommonCore/Assertion.h"
#include "Game/BowlView.h"
#include "Game/CommonSignals.h"
#include "Game/IngredientSource.h"
#include "Game/IngredientSourceView.h"
#include "Game/IngredientSourcesHandler.h"
#include "Game/LugawQueries.h"
#include "Game/LugawSignals.h"
#include "Game/SoundEffectsIds.h"

#include <string>

namespace Game {

using Common::Assertion;

void BowlView::OnCreated() {
    // UpdateView pairs the two lists by index, so picture i has to belong to Ingredient::ALL[i].
    // Equal sizes do not prove the order.
    Assertion::IsTrue(ingredientViews.size() == Ingredient::ALL.size(), this);
}

void BowlView::UpdateView(const BowlValue& bowl) {
    for (size_t i = 0; i < Ingredient::ALL.size() && i < ingredientViews.size(); ++i) {
        if (Engine::SceneObject* picture = ingredientViews[i].Get()) {
            picture->SetActive(bowl.Contains(Ingredient::ALL[i]));
        }
    }
}

void HideShowIngredientSourceView::UpdateDisplay(int count) {
    int level = Level(count);
    for (size_t i = 0; i < levelViews.size(); ++i) {
        if (Engine::SceneObject* picture = levelViews[i].Get()) {
            // Pictures below the level are shown: with level 2 of three, pictures 0 and 1 are on
            // and 2 is off.
            picture->SetActive(static_cast<int>(i) < level);
        }
    }
}

void SpriteSwapIngredientSourceView::UpdateDisplay(int count) {
    size_t level = static_cast<size_t>(Level(count));
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    // A level past the sprites the scene gave is a set-up fault; keep the current picture.
    if (Assertion::IsTrue(renderer != nullptr && level < levelSprites.size(), this)) {
        renderer->SetSprite(levelSprites[level]);
    }
}

void IngredientSource::OnCreated() {
    Assertion::NotEmpty(ingredientId, this);
    Assertion::NotNull(view, this);
    Assertion::NotNull(refillButton, this);
    ingredient = Ingredient::Convert(ingredientId);
    if (Engine::SceneObject* button = refillButton.Get()) {
        button->SetActive(false);
    }
}

void IngredientSource::OnPointerPressed() {
    if (!LugawQueries::HAS_GAME_STARTED.Execute() || LugawQueries::HAS_GAME_ENDED.Execute() ||
        currentCount == 0) {
        return;
    }
    std::string_view sound;
    if (LugawQueries::CAN_ADD_INGREDIENT.Execute(ingredient)) {
        // A unit is spent only when the ingredient can be added; a refusal costs nothing and plays
        // the invalid sound. An empty source has already returned above, without any sound.
        --currentCount;
        if (currentCount <= 0) {
            if (Engine::SceneObject* button = refillButton.Get()) {
                button->SetActive(true);
            }
        }
        if (IngredientSourceView* v = view.Get()) {
            v->UpdateDisplay(currentCount);
        }
        LugawSignals::ADD_INGREDIENT.Dispatch(ingredient);
        sound = SoundEffectsIds::VALID;
    } else {
        sound = SoundEffectsIds::INVALID;
    }
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(sound)));
}

void IngredientSource::Refill() {
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(SoundEffectsIds::REFILL)));
    StartRoutine(RefillNextFrame());
}

Engine::Routine IngredientSource::RefillNextFrame() {
    // currentCount stays 0 for the rest of this frame, so a press that also reaches the source in
    // the same frame is still ignored by OnPointerPressed instead of taking a unit from the new
    // stock.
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

void IngredientSourcesHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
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
