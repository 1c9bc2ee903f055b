#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Game {

// Shows how much stock an ingredient source has left.
class IngredientSourceView : public Engine::Component {
public:
    virtual void UpdateDisplay(int count) { (void)count; }

    // Stock level shown: count / 3 rounded up (3 for 7..9, 2 for 4..6, 1 for 1..3, 0 when empty).
    static int Level(int count) { return count <= 0 ? 0 : (count + 2) / 3; }
};

} // namespace Game
