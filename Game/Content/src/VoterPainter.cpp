// Drawing runs at every start-up, debug builds and tests included: keep it quick there too.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2")
#endif

#include "VoterPainter.h"

namespace Game::Content::VoterPaint {

Color Tone(const Color& c, float factor) {
    if (factor <= 1.0f) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }
    float t = Mn(factor - 1.0f, 1.0f);
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

float Arc(P p, P c, float r, float w, float a0, float a1) {
    P d = p - c;
    float angle = std::atan2(d.y, d.x);
    float mid = (a0 + a1) * 0.5f;
    float half = (a1 - a0) * 0.5f;
    // Angle from the arc's middle, in -PI..PI.
    float off = std::remainder(angle - mid, 2.0f * PI);
    if (Abs(off) <= half) {
        return Abs(d.Length() - r) - w;
    }
    P e0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
    P e1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
    return Mn((p - e0).Length(), (p - e1).Length()) - w;
}

float Heart(P p, P c, float size) {
    // Two round lobes over a square turned on its corner, whose lower corner is the point.
    float r = size * 0.27f;
    float lobes = Mn(Circle(p, {c.x - r * 0.95f, c.y - r * 0.35f}, r),
                     Circle(p, {c.x + r * 0.95f, c.y - r * 0.35f}, r));
    P d = p - P{c.x, c.y + r * 0.35f};
    float diamond = (Abs(d.x) + Abs(d.y) - r * 1.85f) * 0.70710678f;
    return Mn(lobes, diamond);
}

Canvas::Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0.0f) {}

Color Canvas::PixelAt(int x, int y) const {
    const float* px = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    float a = px[3];
    if (a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    return {px[0] / a, px[1] / a, px[2] / a, a};
}

Engine::TextureRef Canvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<Engine::Texture>(std::move(name), width, height);
    uint32_t* out = texture->Pixels();
    auto channel = [](float v) { return static_cast<uint32_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color c = PixelAt(x, y);
            // Packed the way Texture keeps its pixels: bytes R, G, B, A.
            out[static_cast<size_t>(y) * width + x] =
                channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
        }
    }
    texture->Touch();
    return texture;
}

} // namespace Game::Content::VoterPaint
