#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Porridge/Ingredient.h"
#include "Game/Porridge/IngredientSourceView.h"

#include <string>

namespace Game {

// A tap adds this source's ingredient to the bowl while the stock lasts; a refill button restores it.
class IngredientSource : public Engine::Component {
public:
    std::string ingredientId;
    int max = 9;
    Engine::Weak<IngredientSourceView> view;
    Engine::Weak<Engine::SceneObject> refillButton;

    // Bound to the refill button.
    void Refill();
    void DoRefill();
    int CurrentCount() const { return currentCount; }
    const Ingredient& GetIngredient() const { return ingredient; }

protected:
    void OnCreated() override;
    void OnPointerPressed() override;

private:
    Engine::Routine RefillNextFrame();

    int currentCount = 9;
    Ingredient ingredient;
};

} // namespace Game
