#pragma once

#include "Engine/Render/Sprite.h"
#include "Game/Shared/SpritesSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

// A named list of sprite indices into a SpritesSource, in playing order.
struct SpriteAnimationClip {
    std::string name;
    std::vector<int32_t> indices;

    const std::string& Name() const { return name; }
    int32_t Length() const { return static_cast<int32_t>(indices.size()); }
    int32_t GetSourceIndex(int32_t index) const { return indices[static_cast<size_t>(index)]; }
    // A negative or too large source index gives no sprite (see SpritesSource).
    const Engine::SpriteRef& GetSprite(const SpritesSource& source, int32_t index) const {
        int32_t at = GetSourceIndex(index);
        return source[at < 0 ? source.Count() : static_cast<size_t>(at)];
    }
};

} // namespace Game
