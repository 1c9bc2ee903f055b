#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// Pictures for tests that look at what was drawn. Colours are packed as texture pixels (bytes R, G, B, A).
namespace PictureKit {

constexpr uint32_t RED = 0xFF0000FFu;
constexpr uint32_t GREEN = 0xFF00FF00u;
constexpr uint32_t BLUE = 0xFFFF0000u;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t BLACK = 0xFF000000u;

// Red, green / blue, white (rows from the top): each quadrant says which corner of the texture shows.
// Four texels wide: SDL's software renderer maps textures of two texels across onto one of them.
inline Engine::TextureRef Quadrants() {
    auto t = std::make_shared<Engine::Texture>("Quadrants", 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            t->SetPixel(x, y, y < 2 ? (x < 2 ? RED : GREEN) : (x < 2 ? BLUE : WHITE));
        }
    }
    return t;
}

inline Engine::TextureRef Plain(uint32_t rgba) {
    auto t = std::make_shared<Engine::Texture>("Plain", 2, 2);
    t->Fill(rgba);
    return t;
}

// A square of the given half size centred on the origin, counter-clockwise, showing the whole texture.
inline Engine::MeshRef Square(float half = 0.5f) {
    auto mesh = std::make_shared<Engine::Mesh>("Square");
    const Engine::Vector3 vertices[] = {
        {-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    const Engine::Vector2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    return mesh;
}

struct Box {
    int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
    bool Empty() const { return xMax < 0; }
    float CenterX() const { return (xMin + xMax + 1) * 0.5f; }
    float CenterY() const { return (yMin + yMax + 1) * 0.5f; }
};

// The pixels of one colour, in screen coordinates (lower-left origin).
inline Box BoxOf(const Engine::OffscreenRenderer& r, uint32_t colour) {
    Box b;
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            if (r.PixelAt(x, y) == colour) {
                b.xMin = std::min(b.xMin, x);
                b.xMax = std::max(b.xMax, x);
                b.yMin = std::min(b.yMin, y);
                b.yMax = std::max(b.yMax, y);
            }
        }
    }
    return b;
}

} // namespace PictureKit
