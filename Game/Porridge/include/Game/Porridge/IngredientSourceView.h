#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"

#include <vector>

namespace Game {

// Shows how much stock an ingredient source has left.
class IngredientSourceView : public Engine::Component {
public:
    virtual void UpdateDisplay(int count) { (void)count; }

    // Stock level shown: count / 3 rounded up (3 for 7..9, 2 for 4..6, 1 for 1..3, 0 when empty).
    static int Level(int count) { return count <= 0 ? 0 : (count + 2) / 3; }
};

// The source's picture never changes.
class DefaultIngredientSourceView : public IngredientSourceView {};

// Shows the first `level` objects and hides the rest.
class HideShowIngredientSourceView : public IngredientSourceView {
public:
    std::vector<Engine::Weak<Engine::SceneObject>> levelViews;

    void UpdateDisplay(int count) override;
};

// Shows the sprite of the level.
class SpriteSwapIngredientSourceView : public IngredientSourceView {
public:
    Engine::Weak<Engine::SpriteRenderer> spriteRenderer;
    std::vector<Engine::SpriteRef> levelSprites;

    void UpdateDisplay(int count) override;
};

} // namespace Game
