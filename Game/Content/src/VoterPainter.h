#pragma once

// The small software painter the voter game's pictures are drawn with at start-up. Shapes are signed
// distance functions (negative inside, in pixels), which gives smooth edges, dark outlines and soft
// shadows from one evaluation per pixel. y grows downwards, as in textures.
//
// It has its own small vector, colour and number helpers rather than the engine's: drawing runs at
// every start-up, and the files that draw are optimised even in debug builds, which only works for
// code that no unoptimised file also defines.

#include "Engine/Render/Texture.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Game::Content::VoterPaint {

inline constexpr float PI = 3.14159265358979f;

inline float Mn(float a, float b) {
    return a < b ? a : b;
}
inline float Mx(float a, float b) {
    return a > b ? a : b;
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Abs(float v) {
    return v < 0.0f ? -v : v;
}

struct P {
    float x = 0.0f;
    float y = 0.0f;

    P operator+(P o) const { return {x + o.x, y + o.y}; }
    P operator-(P o) const { return {x - o.x, y - o.y}; }
    P operator*(float s) const { return {x * s, y * s}; }
    float Length() const { return std::sqrt(x * x + y * y); }
    float SquaredLength() const { return x * x + y * y; }
    P Normalized() const {
        float l = Length();
        return l > 1e-12f ? P{x / l, y / l} : P{};
    }
    static float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
};

// Straight (not premultiplied) RGBA in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static Color Lerp(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

inline Color Rgb(uint32_t rgb, float alpha = 1.0f) {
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
    return (q.Length() - 1.0f) * Mn(rx, ry);
}
inline float RoundRect(P p, P c, P half, float radius) {
    float qx = Abs(p.x - c.x) - half.x + radius;
    float qy = Abs(p.y - c.y) - half.y + radius;
    float ox = Mx(qx, 0.0f);
    float oy = Mx(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + Mn(Mx(qx, qy), 0.0f) - radius;
}
inline float Capsule(P p, P a, P b, float r) {
    P pa = p - a;
    P ba = b - a;
    float h = Clamp(P::Dot(pa, ba) / Mx(ba.SquaredLength(), 1e-9f), 0.0f, 1.0f);
    return (pa - ba * h).Length() - r;
}
// Part of a ring around c of radius r and half-thickness w, from angle a0 to a1 (radians, y down).
float Arc(P p, P c, float r, float w, float a0, float a1);
// A heart whose lobes sit at the top, centred on c, about `size` pixels across.
float Heart(P p, P c, float size);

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
            area.Grown(1.5f), [&](P p) { return Clamp(0.5f - distance(p), 0.0f, 1.0f); }, colour);
    }
    template <class D> void Fill(Area area, D distance, Color c) {
        FillWith(area, distance, [&](P) { return c; });
    }
    // The dark line around a shape: drawn before the shapes themselves, so parts drawn alike merge.
    template <class D> void Outline(Area area, D distance, float width, Color c) {
        Fill(
            area.Grown(width), [&](P p) { return distance(p) - width; }, c);
    }
    // A fill that fades over `blur` pixels either side of the edge: shadows and glows.
    template <class D> void Soft(Area area, D distance, float blur, Color c) {
        float b = Mx(blur, 0.5f);
        Draw(
            area.Grown(b + 1.0f), [&](P p) { return 1.0f - SmoothStep(-b, b, distance(p)); },
            [&](P) { return c; });
    }
    // Shading inside the shape along its edge on the side that `toward` points to: the shape less a
    // blurred copy of itself moved the other way.
    template <class D> void Shade(Area area, D distance, P toward, float blur, Color c) {
        float b = Mx(blur, 0.5f);
        Draw(
            area.Grown(1.0f),
            [&](P p) {
                float inside = Clamp(0.5f - distance(p), 0.0f, 1.0f);
                return inside <= 0.0f ? 0.0f : inside * SmoothStep(-b, b, distance(p + toward));
            },
            [&](P) { return c; });
    }

    Color PixelAt(int x, int y) const;
    Engine::TextureRef ToTexture(std::string name) const;

    static float SmoothStep(float e0, float e1, float x) {
        float t = Clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }

private:
    template <class K, class C> void Draw(Area a, K coverage, C colour) {
        int x0 = static_cast<int>(Mx(0.0f, std::floor(a.x0)));
        int y0 = static_cast<int>(Mx(0.0f, std::floor(a.y0)));
        int x1 = static_cast<int>(Mn(static_cast<float>(width), std::ceil(a.x1) + 1.0f));
        int y1 = static_cast<int>(Mn(static_cast<float>(height), std::ceil(a.y1) + 1.0f));
        for (int y = y0; y < y1; ++y) {
            float* row = pixels.data() + static_cast<size_t>(y) * width * 4;
            for (int x = x0; x < x1; ++x) {
                P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                float k = coverage(p);
                if (k > 0.0f) {
                    Blend(row + static_cast<size_t>(x) * 4, colour(p), k);
                }
            }
        }
    }
    // Source over destination, kept premultiplied.
    static void Blend(float* dst, const Color& c, float coverage) {
        float a = Clamp(c.a * coverage, 0.0f, 1.0f);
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
