#pragma once

// The shapes pictures are drawn from. Every shape is a signed distance function in pixels, negative
// inside, with a box that bounds what it paints; y grows downwards, as in textures.

#include "Engine/Math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Game::Content {

using Engine::Vector2;

inline constexpr float PI = std::numbers::pi_v<float>;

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

} // namespace Game::Content
