#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

// The reference screen every picture and layout is made for, and the conversions between its three
// kinds of coordinates:
//   screen: reference pixels from the top-left corner, y down (scripts, the background's drawings);
//   canvas: UI units from the centre, y up, one unit a reference pixel (a canvas's anchored positions);
//   world:  world units from the origin, y up, PIXELS_PER_UNIT reference pixels a unit, as the games'
//           camera shows them (centred on the origin, WORLD_HALF_HEIGHT units above and below).
namespace Engine::ReferenceLayout {

inline constexpr int WIDTH = 540;
inline constexpr int HEIGHT = 960;
inline constexpr Vector2 SIZE{static_cast<float>(WIDTH), static_cast<float>(HEIGHT)};
inline constexpr Vector2 HALF_SIZE = SIZE / 2.0f;
inline constexpr float PIXELS_PER_UNIT = 100.0f;
inline constexpr float WORLD_HALF_HEIGHT = HALF_SIZE.y / PIXELS_PER_UNIT;

// The canvas point of a position anchored at `anchor` (0 to 1 across the screen, from the bottom left).
constexpr Vector2 CanvasOfAnchored(Vector2 anchor, Vector2 position) {
    return {(anchor.x - 0.5f) * SIZE.x + position.x, (anchor.y - 0.5f) * SIZE.y + position.y};
}

constexpr Vector2 CanvasOfScreen(Vector2 screen) {
    return {screen.x - HALF_SIZE.x, HALF_SIZE.y - screen.y};
}

constexpr Vector2 CanvasOfWorld(Vector3 world) {
    return {world.x * PIXELS_PER_UNIT, world.y * PIXELS_PER_UNIT};
}

constexpr Vector3 WorldOfCanvas(Vector2 canvas, float z = 0.0f) {
    return {canvas.x / PIXELS_PER_UNIT, canvas.y / PIXELS_PER_UNIT, z};
}

// A length in canvas units as world units.
constexpr float WorldLength(float canvasLength) {
    return canvasLength / PIXELS_PER_UNIT;
}

} // namespace Engine::ReferenceLayout
