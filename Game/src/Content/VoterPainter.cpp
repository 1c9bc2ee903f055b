/*
 * Works out signed distances for the shapes that need more than a line or two, and turns a
 * finished canvas into a texture. The canvas's fill templates turn such distances into coverage
 * and blend premultiplied colour; reading a pixel back undoes the premultiplication before
 * packing.
 */
#include "VoterPainter.h"

namespace Game::Content::VoterPaint {

Color Tone(const Color& c, float factor) {
    if (factor <= 1.0f) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }
    // A factor of 1.25 goes a quarter of the way to white, so 0.4 becomes 0.55; from 2 up the
    // result is white.
    float t = std::min(factor - 1.0f, 1.0f);
    return {c.r + (1.0f - c.r) * t, c.g + (1.0f - c.g) * t, c.b + (1.0f - c.b) * t, c.a};
}

float Arc(P p, P c, float r, float w, float a0, float a1) {
    P d = p - c;
    float angle = std::atan2(d.y, d.x);
    float mid = (a0 + a1) * 0.5f;
    float half = (a1 - a0) * 0.5f;
    // Angle from the arc's middle, in -PI..PI.
    float off = std::remainder(angle - mid, 2.0f * PI);
    if (std::fabs(off) <= half) {
        return std::fabs(d.Length() - r) - w;
    }
    // Outside the sweep the nearer end point decides, which gives the arc round caps of radius w.
    P e0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
    P e1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
    return std::min((p - e0).Length(), (p - e1).Length()) - w;
}

float Heart(P p, P c, float size) {
    // Two round lobes over a square turned on its corner, whose lower corner is the point.
    float r = size * 0.27f;
    float lobes = std::min(Circle(p, {c.x - r * 0.95f, c.y - r * 0.35f}, r),
                           Circle(p, {c.x + r * 0.95f, c.y - r * 0.35f}, r));
    P d = p - P{c.x, c.y + r * 0.35f};
    // The sum of both offsets grows by the square root of 2 per pixel across an edge; the factor
    // scales it back to pixels.
    float diamond = (std::fabs(d.x) + std::fabs(d.y) - r * 1.85f) * 0.70710678f;
    return std::min(lobes, diamond);
}

float Star(P p, P c, float outer, float inner, int points, float turn) {
    P d = p - c;
    float angle = std::atan2(d.y, d.x) - turn;
    float sector = 2.0f * PI / static_cast<float>(points);
    // Folds the angle onto the nearest tip: five points give 72-degree sectors, so a stays within
    // 36 degrees either side.
    float a = std::remainder(angle, sector);
    // Radius of the star's edge at this angle, between the tip and the notch.
    float t = std::fabs(a) / (sector * 0.5f);
    float edge = outer + (inner - outer) * t;
    return (d.Length() - edge) * 0.8f;
}

Canvas::Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0.0f) {}

Color Canvas::PixelAt(int x, int y) const {
    const float* px = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    float a = px[3];
    // Unpainted pixels have zero alpha, which must not be divided by.
    if (a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    return {px[0] / a, px[1] / a, px[2] / a, a};
}

Engine::TextureRef Canvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<Engine::Texture>(std::move(name), width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, Engine::Texture::Pack(PixelAt(x, y)));
        }
    }
    texture->Touch();
    return texture;
}

} // namespace Game::Content::VoterPaint
