/*
 * Makes darker, lighter or differently transparent copies of a colour.
 */
#include "Paints.h"

namespace Game::Content {

Color Shade(const Color& c, float factor) {
    if (factor <= 1.0f) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }
    // A factor of 1.25 goes a quarter of the way to white; 2 or more gives plain white.
    float t = std::min(factor - 1.0f, 1.0f);
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

Color WithAlpha(const Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

} // namespace Game::Content
