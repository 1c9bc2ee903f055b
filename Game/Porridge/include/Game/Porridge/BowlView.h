#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Porridge/BowlValue.h"

#include <vector>

namespace Game {

// Pictures a bowl: one object per ingredient, in the order of Ingredient::ALL, shown when the bowl
// holds that ingredient.
class BowlView : public Engine::Component {
public:
    std::vector<Engine::Weak<Engine::SceneObject>> ingredientViews;

    void UpdateView(const BowlValue& bowl);

protected:
    void OnCreated() override;
};

} // namespace Game
