/*
 * Shows a stock level as a row of pictures: level 2 switches on pictures 0 and 1.
 */
#include "Game/Porridge/HideShowIngredientSourceView.h"

namespace Game {

void HideShowIngredientSourceView::UpdateDisplay(int count) {
    int level = Level(count);
    for (size_t i = 0; i < levelViews.size(); ++i) {
        if (Engine::SceneObject* picture = levelViews[i].Get()) {
            picture->SetActive(static_cast<int>(i) < level);
        }
    }
}

} // namespace Game
