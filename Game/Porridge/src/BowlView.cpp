/*
 * Shows a bowl's contents by switching pictures on and off by position: ingredientViews[i] stands
 * for Ingredient::ALL[i], so both lists must keep the same order.
 */
#include "Game/Porridge/BowlView.h"

#include "CommonCore/Assertion.h"

namespace Game {

using Common::Assertion;

void BowlView::OnCreated() {
    Assertion::IsTrue(ingredientViews.size() == Ingredient::ALL.size(), this);
}

void BowlView::UpdateView(const BowlValue& bowl) {
    for (size_t i = 0; i < Ingredient::ALL.size() && i < ingredientViews.size(); ++i) {
        if (Engine::SceneObject* picture = ingredientViews[i].Get()) {
            picture->SetActive(bowl.Contains(Ingredient::ALL[i]));
        }
    }
}

} // namespace Game
