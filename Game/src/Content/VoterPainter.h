#pragma once

// The small software painter the voter game's pictures are drawn with at start-up. Shapes are signed
// distance functions (negative inside, in pixels), which gives smooth edges, dark outlines and soft
// shadows from one evaluation per pixel. y grows downwards, as in textures.

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Game::Content::VoterPaint {

using Engine::Color;
using P = Engine::Vector2;

inline constexpr float PI = 3.14159265358979f;

constexpr Color Rgb(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
// Below 1 darkens, above 1 lightens toward white; alpha is kept.
Color Tone(const Color& c, float factor);

// ---- distances ----

inline float Circle(P p, P c, float r) {
    return (p - c).Length() - r;
}
// Close to the true distance for the gentle ellipses drawn here.
inline float Ellipse(P p, P c, float rx, float ry) {
    P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = q.Length();
    return (k - 1.0f) * std::min(rx, ry);
}
inline float RoundRect(P p, P c, P half, float radius) {
    float qx = std::fabs(p.x - c.x) - half.x + radius;
    float qy = std::fabs(p.y - c.y) - half.y + radius;
    float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float Capsule(P p, P a, P b, float r) {
    P pa = p - a;
    P ba = b - a;
    float h = std::clamp(P::Dot(pa, ba) / std::max(ba.SquaredLength(), 1e-9f), 0.0f, 1.0f);
    return (pa - ba * h).Length() - r;
}
// Part of a ring around c of radius r and half-thickness w, from angle a0 to a1 (radians, y down).
float Arc(P p, P c, float r, float w, float a0, float a1);
// A heart whose lobes sit at the top, centred on c, about `size` pixels across.
float Heart(P p, P c, float size);
// A star of `points` points between the two radii.
float Star(P p, P c, float outer, float inner, int points, float turn = 0.0f);

// ---- the canvas ----

struct Area {
    float x0, y0, x1, y1;
    static Area Around(P c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
    Area Grown(float g) const { return {x0 - g, y0 - g, x1 + g, y1 + g}; }
};

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Area Whole() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }

    // Paints colour(p) where distance(p) < 0, with a one-pixel soft edge.
    template <class D, class C> void FillWith(Area area, D distance, C colour) {
        Draw(
            area.Grown(1.5f), [&](P p) { return std::clamp(0.5f - distance(p), 0.0f, 1.0f); }, colour);
    }
    template <class D> void Fill(Area area, D distance, Color c) {
        FillWith(area, distance, [&](P) { return c; });
    }
    // The dark line around a shape: drawn before the shape itself, so parts drawn alike merge.
    template <class D> void Outline(Area area, D distance, float width, Color c) {
        Fill(
            area.Grown(width), [&](P p) { return distance(p) - width; }, c);
    }
    // A fill that fades over `blur` pixels either side of the edge: shadows and glows.
    template <class D> void Soft(Area area, D distance, float blur, Color c) {
        float b = std::max(blur, 0.5f);
        Draw(
            area.Grown(b + 1.0f), [&](P p) { return 1.0f - SmoothStep(-b, b, distance(p)); },
            [&](P) { return c; });
    }
    // Shading inside the shape along its edge on the side that `toward` points to: the shape less a
    // blurred copy of itself moved the other way.
    template <class D> void Shade(Area area, D distance, P toward, float blur, Color c) {
        float b = std::max(blur, 0.5f);
        Draw(
            area.Grown(1.0f),
            [&](P p) {
                float inside = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
                return inside <= 0.0f ? 0.0f : inside * SmoothStep(-b, b, distance(p + toward));
            },
            [&](P) { return c; });
    }

    Color PixelAt(int x, int y) const; // straight alpha
    Engine::TextureRef ToTexture(std::string name) const;

    static float SmoothStep(float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }

private:
    template <class K, class C> void Draw(Area a, K coverage, C colour) {
        int x0 = std::max(0, static_cast<int>(std::floor(a.x0)));
        int y0 = std::max(0, static_cast<int>(std::floor(a.y0)));
        int x1 = std::min(width, static_cast<int>(std::ceil(a.x1)) + 1);
        int y1 = std::min(height, static_cast<int>(std::ceil(a.y1)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                float k = coverage(p);
                if (k > 0.0f) {
                    Blend(&pixels[(static_cast<size_t>(y) * width + x) * 4], colour(p), k);
                }
            }
        }
    }
    // Source over destination, kept premultiplied.
    static void Blend(float* dst, const Color& c, float coverage) {
        float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        float keep = 1.0f - a;
        dst[0] = c.r * a + dst[0] * keep;
        dst[1] = c.g * a + dst[1] * keep;
        dst[2] = c.b * a + dst[2] * keep;
        dst[3] = a + dst[3] * keep;
    }

    int width;
    int height;
    std::vector<float> pixels;
};

} // namespace Game::Content::VoterPaint
