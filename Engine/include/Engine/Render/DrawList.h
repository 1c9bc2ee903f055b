#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Texture;

// One thing to draw. Rectangles are in screen pixels with the origin at the lower-left corner.
struct DrawCommand {
    // Geometry: triangles of the list's geometry buffers. Clip: later commands draw only inside
    // screenRect; an empty rect lifts the clip.
    enum class Kind : uint8_t { FillRect, Sprite, Text, Geometry, Clip };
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
    // Text wider than screenRect is drawn smaller to fit its width.
    bool shrinkToFit = false;
    // Geometry: vertices [firstVertex, firstVertex + vertexCount) of the list, and indexCount indices
    // from firstIndex, which count from firstVertex. screenRect bounds the triangles.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// A vertex of drawn geometry: screen pixels (lower-left origin), a colour and texture coordinates with
// (0, 0) at the texture's lower-left corner.
struct GeometryVertex {
    Vector2 position;
    Color color{1, 1, 1, 1};
    Vector2 uv;
};

// What a frame draws, in order. Kept and refilled every frame so that building it allocates nothing
// once it has grown to the scene's size.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<GeometryVertex> vertices;
    std::vector<int32_t> indices;
    void Clear() {
        commands.clear();
        vertices.clear();
        indices.clear();
    }
};

} // namespace Engine
