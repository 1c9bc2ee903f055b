/*
 * Declares a stock view with one sprite renderer and a list of sprites; UpdateDisplay is handed
 * the count left, not the level.
 */
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Porridge/IngredientSourceView.h"

#include <vector>

namespace Game {

// Shows the sprite of the level.
class SpriteSwapIngredientSourceView : public IngredientSourceView {
public:
    Engine::Weak<Engine::SpriteRenderer> spriteRenderer;
    std::vector<Engine::SpriteRef> levelSprites;

    void UpdateDisplay(int count) override;
};

} // namespace Game
