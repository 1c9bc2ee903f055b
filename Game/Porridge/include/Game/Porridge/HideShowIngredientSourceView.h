#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Porridge/IngredientSourceView.h"

#include <vector>

namespace Game {

// Shows the first `level` objects and hides the rest.
class HideShowIngredientSourceView : public IngredientSourceView {
public:
    std::vector<Engine::Weak<Engine::SceneObject>> levelViews;

    void UpdateDisplay(int count) override;
};

} // namespace Game
