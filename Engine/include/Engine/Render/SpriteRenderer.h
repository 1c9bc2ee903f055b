#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/Sprite.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

// Draws a sprite at its object's placement, in the world seen by the cameras.
class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    // Later layers draw over earlier ones; within a layer, higher orders draw over lower ones, and equal
    // orders draw far (high z) to near.
    SortingLayerSetting sortingLayer;
    int32_t sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    SpriteRef GetSprite() const { return sprite; }
    void SetSprite(SpriteRef value) { sprite = std::move(value); }

    // The sprite's world rectangle (ignoring rotation).
    Rect WorldRect() const;

    static size_t EnabledCount();
    static SpriteRenderer& EnabledAt(size_t index);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
