#include "Game/Porridge/SpriteSwapIngredientSourceView.h"

#include "CommonCore/Assertion.h"

namespace Game {

using Common::Assertion;

void SpriteSwapIngredientSourceView::UpdateDisplay(int count) {
    size_t level = static_cast<size_t>(Level(count));
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    // A level past the sprites the scene gave is a set-up fault; keep the current picture.
    if (Assertion::IsTrue(renderer != nullptr && level < levelSprites.size(), this)) {
        renderer->SetSprite(levelSprites[level]);
    }
}

} // namespace Game
