#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture;

// One thing to draw. Rectangles are in screen pixels with the origin at the lower-left corner.
struct DrawCommand {
    enum class Kind : uint8_t { FillRect, Sprite, Text };
    enum class TextAlignment : uint8_t { Left, Center, Right };

    Kind kind = Kind::FillRect;
    Rect screenRect;
    Color color{1, 1, 1, 1};
    // Sprite: the picture's pixels in its texture (top-left origin), turned about the rect's centre.
    const Texture* texture = nullptr;
    Rect sourceRect;
    float rotationDegrees = 0.0f;
    bool flipX = false;
    bool flipY = false;
    // Text: valid until the frame has been presented.
    const std::string* text = nullptr;
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

// What a frame draws, in order. Kept and refilled every frame so that building it allocates nothing
// once it has grown to the scene's size.
struct DrawList {
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
};

} // namespace Engine
