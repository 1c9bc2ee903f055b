#pragma once

// What a shape is filled with: a straight-alpha colour at each point, and the palette helpers.

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"

#include <algorithm>
#include <cstdint>

namespace Game::Content {

using Engine::Color;
using Engine::Vector2;

// Colours written as 0xRRGGBB, the way the palette was picked.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
// factor < 1 darkens towards black, > 1 lightens towards white; alpha is kept.
Color Shade(const Color& c, float factor);
Color WithAlpha(const Color& c, float alpha);

struct Solid {
    Color c;
    Color At(Vector2) const { return c; }
};

struct Linear {
    Vector2 p0;
    Vector2 p1;
    Color c0;
    Color c1;
    Color At(Vector2 p) const {
        Vector2 d = p1 - p0;
        float t = std::clamp(Vector2::Dot(p - p0, d) / std::max(d.SquaredLength(), 1e-6f), 0.0f, 1.0f);
        return Color::Lerp(c0, c1, t);
    }
    // Top-to-bottom gradient between two rows.
    static Linear Vertical(float y0, Color top, float y1, Color bottom) {
        return {{0.0f, y0}, {0.0f, y1}, top, bottom};
    }
};

struct Radial {
    Vector2 c;
    float r = 1.0f;
    Color inner;
    Color outer;
    Color At(Vector2 p) const {
        return Color::Lerp(inner, outer, std::clamp((p - c).Length() / r, 0.0f, 1.0f));
    }
};

// Any callable from a point to a colour, for grain and patterns.
template <class F> struct PaintFn {
    F f;
    Color At(Vector2 p) const { return f(p); }
};
template <class F> PaintFn(F) -> PaintFn<F>;

} // namespace Game::Content
