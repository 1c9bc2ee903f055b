#include "Game/Content/AppIcon.h"

#include "ArtKit.h"
#include "Canvas.h"

#include <algorithm>

namespace Game::Content {

namespace {

// Laid out on a 128-pixel square and drawn at `k` pixels to each of its units.
void Icon(Canvas& c, float k) {
    using namespace Art;
    auto at = [k](float x, float y) { return Vector2{x * k, y * k}; };
    // The tile: the countdown plate's orange, with a dark rim and a soft shadow under it.
    RoundRect tile{at(64.0f, 63.0f), at(57.0f, 57.0f), 26.0f * k};
    c.Shadow(tile, at(0.0f, 2.5f), 2.5f * k, SHADOW);
    c.Outline(tile, std::max(1.0f, 3.0f * k), OUTLINE);
    c.Fill(tile, Linear::Vertical(6.0f * k, Hex(0xF9A45A), 120.0f * k, Hex(0xD8552A)));

    const float s = 0.95f * k;
    CupGeometry cup{at(64.0f, 62.0f), s};
    // Fewer, bolder wisps: three thin ones turn to mush at the smallest sizes.
    const int wisps = k < 0.3f ? 1 : 3;
    for (int i = 0; i < wisps; ++i) {
        const float x = wisps == 1 ? 64.0f : 44.0f + 20.0f * static_cast<float>(i);
        Steam(c, at(x, 44.0f), 28.0f * k, std::max(1.5f, 7.0f * k), 2.1f * static_cast<float>(i), 0.9f);
    }
    PaperCup(c, cup);
    PorridgeInCup(c, cup);
    if (k >= 0.25f) {
        for (int topping = 2; topping <= 6; ++topping) {
            Topping(c, topping, cup.rim, s);
        }
    }
}

} // namespace

Engine::TextureRef DrawAppIcon(int size) {
    size = std::max(size, 1);
    Canvas canvas(size, size, 1.0f);
    Icon(canvas, static_cast<float>(size) / 128.0f);
    return canvas.ToTexture("AppIcon");
}

} // namespace Game::Content
