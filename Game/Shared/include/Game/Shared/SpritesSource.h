#pragma once

#include "Engine/Render/Sprite.h"

#include <cstddef>
#include <vector>

namespace Game {

// A sprite sheet shared by the clips of one character: clips name its sprites by index.
struct SpritesSource {
    std::vector<Engine::SpriteRef> sprites;

    // The sprite at index; an index outside the sheet gives no sprite, so a bad clip draws nothing
    // instead of reading past the sheet.
    const Engine::SpriteRef& operator[](size_t index) const {
        static const Engine::SpriteRef NONE;
        return index < sprites.size() ? sprites[index] : NONE;
    }
    size_t Count() const { return sprites.size(); }
};

} // namespace Game
