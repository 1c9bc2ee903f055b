#pragma once

// The software rasterizer both games' pictures are drawn with at start-up. Every shape is a signed
// distance function (negative inside, in pixels), which gives anti-aliased edges, outlines, soft shadows
// and clipping (intersections) from one evaluation per pixel. Pixels are sampled at their centres; y
// grows downwards, as in textures. Built on the engine's vector and colour types.

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace Game::Content {

using Engine::Color;
using Engine::Vector2;

inline constexpr float PI = std::numbers::pi_v<float>;

// Colours written as 0xRRGGBB, the way the palette was picked.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
// factor < 1 darkens towards black, > 1 lightens towards white; alpha is kept.
Color Shade(const Color& c, float factor);
Color WithAlpha(const Color& c, float alpha);

struct Box {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    static constexpr Box Everything() { return {-1e9f, -1e9f, 1e9f, 1e9f}; }
    static Box Around(Vector2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
    Box Grown(float g) const { return {x0 - g, y0 - g, x1 + g, y1 + g}; }
    Box Moved(Vector2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    Box Intersection(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Box Union(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// ---- Shapes ----

struct Circle {
    Vector2 c;
    float r = 1.0f;
    float Distance(Vector2 p) const { return (p - c).Length() - r; }
    Box Bounds() const { return Box::Around(c, r, r); }
};

struct Ellipse {
    Vector2 c;
    float rx = 1.0f;
    float ry = 1.0f;
    float angle = 0.0f; // radians, clockwise on screen
    float Distance(Vector2 p) const;
    Box Bounds() const;
};

// An ellipse measured as a circle stretched to it: the distance is the unit circle's, scaled by the
// shorter radius. Its outlines, shadows and glows grow in proportion to the ellipse (thicker at the long
// ends), the look the voter pictures are drawn with; Ellipse is the one whose outlines are even. Away
// from the edge its distance falls short of the true one, so no box round the ellipse bounds what it
// paints: it has no Bounds of its own and is drawn inside a Field, over the area given there.
struct StretchedCircle {
    Vector2 c;
    float rx = 1.0f;
    float ry = 1.0f;
    float Distance(Vector2 p) const {
        return (Vector2{(p.x - c.x) / rx, (p.y - c.y) / ry}.Length() - 1.0f) * std::min(rx, ry);
    }
};

struct RoundRect {
    Vector2 c;    // centre
    Vector2 half; // half width and height
    float radius = 0.0f;
    float angle = 0.0f;
    float Distance(Vector2 p) const;
    Box Bounds() const;
    static RoundRect FromCorners(float x0, float y0, float x1, float y1, float radius) {
        return {{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}, radius};
    }
};

// A thick line segment with round ends.
struct Capsule {
    Vector2 a;
    Vector2 b;
    float r = 1.0f;
    float Distance(Vector2 p) const;
    Box Bounds() const {
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Grown(r);
    }
};

// Part of a ring from angle `from` to `to` (radians, clockwise on screen, to > from), round ends.
struct Arc {
    Vector2 c;
    float r = 1.0f;
    float width = 1.0f;
    float from = 0.0f;
    float to = PI;
    float Distance(Vector2 p) const;
    Box Bounds() const { return Box::Around(c, r + width, r + width); }
};

// A heart whose lobes sit at the top, centred on c, about `size` pixels across.
struct Heart {
    Vector2 c;
    float size = 1.0f;
    float Distance(Vector2 p) const;
    Box Bounds() const { return Box::Around(c, size * 0.6f, size * 0.6f); }
};

struct Polygon {
    std::vector<Vector2> points;
    float Distance(Vector2 p) const;
    Box Bounds() const;
};

// Round-ended strokes along one or more point lists.
struct Strokes {
    std::vector<std::vector<Vector2>> lines;
    float r = 1.0f;
    float Distance(Vector2 p) const;
    Box Bounds() const;
};

// Everything on one side of a line: inside where dot(p - point, normal) < 0.
struct HalfPlane {
    Vector2 point;
    Vector2 normal{0.0f, 1.0f};
    float Distance(Vector2 p) const { return Vector2::Dot(p - point, normal.Normalized()); }
    Box Bounds() const { return Box::Everything(); }
};

// Any distance function, drawn over the area given and half a pixel round it: for shapes made of a few
// others by hand. The area clips: what lies outside it is not drawn.
template <class F> struct Field {
    Box area;
    F distance;
    float Distance(Vector2 p) const { return distance(p); }
    Box Bounds() const { return area.Grown(0.5f); }
};
template <class F> Field(Box, F) -> Field<F>;

template <class A, class B> struct Intersect {
    A a;
    B b;
    float Distance(Vector2 p) const { return std::max(a.Distance(p), b.Distance(p)); }
    Box Bounds() const { return a.Bounds().Intersection(b.Bounds()); }
};
template <class A, class B> Intersect(A, B) -> Intersect<A, B>;

template <class A, class B> struct Union {
    A a;
    B b;
    float Distance(Vector2 p) const { return std::min(a.Distance(p), b.Distance(p)); }
    Box Bounds() const { return a.Bounds().Union(b.Bounds()); }
};
template <class A, class B> Union(A, B) -> Union<A, B>;

template <class A, class B> struct Subtract {
    A a;
    B b;
    float Distance(Vector2 p) const { return std::max(a.Distance(p), -b.Distance(p)); }
    Box Bounds() const { return a.Bounds(); }
};
template <class A, class B> Subtract(A, B) -> Subtract<A, B>;

template <class S> struct Moved {
    S s;
    Vector2 by;
    float Distance(Vector2 p) const { return s.Distance(p - by); }
    Box Bounds() const { return s.Bounds().Moved(by); }
};
template <class S> Moved(S, Vector2) -> Moved<S>;

template <class S> struct Grown {
    S s;
    float by;
    float Distance(Vector2 p) const { return s.Distance(p) - by; }
    Box Bounds() const { return s.Bounds().Grown(std::max(by, 0.0f)); }
};
template <class S> Grown(S, float) -> Grown<S>;

// Smooth outlines from a few control points.
std::vector<Vector2> CubicCurve(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, int segments);
// Appends `more` to `points`, leaving out its first point when it repeats the last one.
void Append(std::vector<Vector2>& points, const std::vector<Vector2>& more);

// ---- Paints: a straight-alpha colour at each point ----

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

// Deterministic value noise in 0..1, for grain and scatter.
float Hash01(int x, int y, uint32_t seed);
float Noise(float x, float y, uint32_t seed);

// A small deterministic generator for scattering things.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next(); // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state;
};

// ---- The canvas ----

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Box Whole() const { return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}; }

    template <class S, class P> void Fill(const S& shape, const P& paint) {
        Draw(
            shape.Bounds().Grown(1.0f), paint,
            [&](Vector2 p) { return std::clamp(0.5f - shape.Distance(p), 0.0f, 1.0f); },
            [&](Vector2 c, float r) { return Classify(shape.Distance(c), r + 1.0f, r + 1.0f); });
    }
    template <class S> void Fill(const S& shape, const Color& c) { Fill(shape, Solid{c}); }

    // A fill whose edge fades over `blur` pixels either side: shadows, glows, highlights. Nothing is
    // painted further out than `blur`, so half a pixel more covers every pixel centre that is.
    template <class S, class P> void Soft(const S& shape, float blur, const P& paint) {
        float b = std::max(blur, 0.5f);
        Draw(
            shape.Bounds().Grown(b + 0.5f), paint,
            [&](Vector2 p) { return 1.0f - SmoothStep(-b, b, shape.Distance(p)); },
            [&](Vector2 c, float r) { return Classify(shape.Distance(c), r + b, r + b); });
    }
    template <class S> void Soft(const S& shape, float blur, const Color& c) { Soft(shape, blur, Solid{c}); }

    // The dark line around a shape: drawn first, then the shape over it, so touching parts drawn the
    // same way merge into one silhouette.
    template <class S> void Outline(const S& shape, float width, const Color& c) {
        Fill(Grown<S>{shape, width}, c);
    }
    template <class S> void Shadow(const S& shape, Vector2 offset, float blur, const Color& c) {
        Soft(Moved<S>{shape, offset}, blur, c);
    }
    // A band of `width` centred on the shape's edge.
    template <class S, class P> void Stroke(const S& shape, float width, const P& paint) {
        float h = width * 0.5f;
        Draw(
            shape.Bounds().Grown(h + 1.0f), paint,
            [&](Vector2 p) { return std::clamp(0.5f - (std::fabs(shape.Distance(p)) - h), 0.0f, 1.0f); },
            [&](Vector2 c, float r) {
                return Classify(std::fabs(shape.Distance(c)) - h, r + 1.0f, r + 1.0f);
            });
    }
    template <class S> void Stroke(const S& shape, float width, const Color& c) {
        Stroke(shape, width, Solid{c});
    }
    // Shading inside a shape along the edge facing away from `offset`: the shape less a blurred copy
    // of itself moved by `offset`.
    template <class S> void InnerShade(const S& shape, Vector2 offset, float blur, const Color& c) {
        float b = std::max(blur, 0.5f);
        Draw(
            shape.Bounds().Grown(0.5f), Solid{c},
            [&](Vector2 p) {
                float inside = std::clamp(0.5f - shape.Distance(p), 0.0f, 1.0f);
                if (inside <= 0.0f) {
                    return 0.0f;
                }
                return inside * SmoothStep(-b, b, shape.Distance(p - offset));
            },
            [&](Vector2 c, float r) {
                // Outside the shape, or deep inside the moved copy: nothing to shade.
                bool none = shape.Distance(c) > r + 1.0f || shape.Distance(c - offset) < -(r + b);
                return none ? Block::EMPTY : Block::MIXED;
            });
    }

    // Straight-alpha RGBA of one pixel, for checks.
    Color PixelAt(int x, int y) const;
    Engine::TextureRef ToTexture(std::string name) const;

    static float SmoothStep(float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }

private:
    enum class Block { EMPTY, FULL, MIXED };
    static constexpr int BLOCK = 8;

    // Sorts a block by the distance at its centre. The margin is half again the block's radius
    // because some of our distances (ellipses, unions) are close estimates rather than exact.
    static Block Classify(float d, float outside, float inside) {
        if (d > outside * 1.5f) {
            return Block::EMPTY;
        }
        if (d < -inside * 1.5f) {
            return Block::FULL;
        }
        return Block::MIXED;
    }

    // Blocks of BLOCK x BLOCK pixels wholly outside a shape are skipped and wholly inside are filled
    // without a distance per pixel; only blocks on an edge are sampled pixel by pixel.
    template <class P, class Cov, class Cls>
    void Draw(Box box, const P& paint, const Cov& coverage, const Cls& classify) {
        int x0 = std::max(0, static_cast<int>(std::floor(box.x0)));
        int y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
        int x1 = std::min(width, static_cast<int>(std::ceil(box.x1)) + 1);
        int y1 = std::min(height, static_cast<int>(std::ceil(box.y1)) + 1);
        for (int by = y0; by < y1; by += BLOCK) {
            int ey = std::min(by + BLOCK, y1);
            for (int bx = x0; bx < x1; bx += BLOCK) {
                int ex = std::min(bx + BLOCK, x1);
                Vector2 centre{static_cast<float>(bx + ex) * 0.5f, static_cast<float>(by + ey) * 0.5f};
                float radius =
                    0.5f * std::sqrt(static_cast<float>((ex - bx) * (ex - bx) + (ey - by) * (ey - by)));
                Block kind = classify(centre, radius);
                if (kind == Block::EMPTY) {
                    continue;
                }
                for (int y = by; y < ey; ++y) {
                    float* row = &pixels[(static_cast<size_t>(y) * width) * 4];
                    for (int x = bx; x < ex; ++x) {
                        Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                        float k = kind == Block::FULL ? 1.0f : coverage(p);
                        if (k <= 0.0f) {
                            continue;
                        }
                        Blend(row + static_cast<size_t>(x) * 4, paint.At(p), k);
                    }
                }
            }
        }
    }
    // Source over destination; the canvas keeps premultiplied colour.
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

} // namespace Game::Content
