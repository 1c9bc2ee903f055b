/*
 * Makes a sprite covering a whole texture, which must not be null; name and size are read before
 * the reference is moved away.
 */
#include "Engine/Render/Sprite.h"

#include <memory>

namespace Engine {

SpriteRef Sprite::Whole(TextureRef texture, float pixelsPerUnit, Vector2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->Name();
    sprite->textureRect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace Engine
