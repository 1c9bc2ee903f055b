#pragma once

#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Engine {

// A picture cut out of a texture. Its size in world units is its pixel size / pixelsPerUnit.
struct Sprite {
    std::string name;
    TextureRef texture;
    // Pixels of the texture, x from the left, y from the top.
    Rect textureRect;
    // Point of the picture that sits on the object's origin, in 0..1 (0.5, 0.5 is the centre).
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    Vector2 WorldSize() const {
        return {textureRect.width / pixelsPerUnit, textureRect.height / pixelsPerUnit};
    }

    // A sprite showing the whole texture.
    static std::shared_ptr<const Sprite> Whole(TextureRef texture, float pixelsPerUnit = 100.0f,
                                               Vector2 pivot = {0.5f, 0.5f});
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace Engine
