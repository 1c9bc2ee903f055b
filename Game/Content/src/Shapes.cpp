/*
 * Works out signed distances and bounding boxes for the basic shapes, and builds point lists for
 * curves. Turned shapes rotate the query point back into their own axes instead of turning
 * themselves. The combining templates in the header rely on just Distance and Bounds, so the sign
 * and the box must hold for each shape here.
 */
#include "Shapes.h"

#include <cstddef>

namespace Game::Content {

namespace {

Vector2 Rotate(Vector2 p, float angle) {
    float s = std::sin(angle);
    float c = std::cos(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a;
    Vector2 ba = b - a;
    // Clamping stops the nearest point at the segment's ends: from (0, 0) to (10, 0), the point
    // (13, 4) gives h = 1 and distance 5. The 1e-9 floor lets a zero-length segment act as a
    // point.
    float h = std::clamp(Vector2::Dot(pa, ba) / std::max(ba.SquaredLength(), 1e-9f), 0.0f, 1.0f);
    return (pa - ba * h).Length();
}

Box PointsBounds(const std::vector<Vector2>& points) {
    if (points.empty()) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vector2 p : points) {
        box = box.Union({p.x, p.y, p.x, p.y});
    }
    return box;
}

} // namespace

float Ellipse::Distance(Vector2 p) const {
    // The close approximation k0 (k0 - 1) / k1: exact on the edge, which is all anti-aliasing needs.
    Vector2 q = angle == 0.0f ? p - c : Rotate(p - c, -angle);
    float k0 = std::sqrt((q.x / rx) * (q.x / rx) + (q.y / ry) * (q.y / ry));
    float k1 = std::sqrt((q.x / (rx * rx)) * (q.x / (rx * rx)) + (q.y / (ry * ry)) * (q.y / (ry * ry)));
    // At the centre k0 and k1 are both 0 and the formula would divide 0 by 0, so the shorter
    // radius stands in as the depth.
    if (k1 < 1e-6f) {
        return -std::min(rx, ry);
    }
    return k0 * (k0 - 1.0f) / k1;
}

Box Ellipse::Bounds() const {
    // The longer radius in both directions encloses the ellipse at whatever angle it is turned.
    float r = angle == 0.0f ? 0.0f : std::max(rx, ry);
    return angle == 0.0f ? Box::Around(c, rx, ry) : Box::Around(c, r, r);
}

float RoundRect::Distance(Vector2 p) const {
    Vector2 q = angle == 0.0f ? p - c : Rotate(p - c, -angle);
    // Capping the radius at the shorter half side keeps the corner circles inside the rectangle.
    float r = std::min(radius, std::min(half.x, half.y));
    float dx = std::fabs(q.x) - half.x + r;
    float dy = std::fabs(q.y) - half.y + r;
    float ox = std::max(dx, 0.0f);
    float oy = std::max(dy, 0.0f);
    // The root measures points beyond the inner rectangle, the min term those within it. With half
    // (24, 10) and r = 10, the point (30, 0) gives 16 + 0 - 10 = 6.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - r;
}

Box RoundRect::Bounds() const {
    if (angle == 0.0f) {
        return Box::Around(c, half.x, half.y);
    }
    float r = half.Length();
    return Box::Around(c, r, r);
}

float Capsule::Distance(Vector2 p) const {
    return SegmentDistance(p, a, b) - r;
}

float Arc::Distance(Vector2 p) const {
    Vector2 d = p - c;
    // Measures the angle from the arc's start and wraps it to 0..2 pi; fmod keeps the sign, hence
    // the added turn. For an arc from -45 to 225 degrees, a point at -90 becomes 315, past the
    // 270-degree sweep, so the round ends decide.
    float t = std::atan2(d.y, d.x) - from;
    t = std::fmod(t, 2.0f * PI);
    if (t < 0.0f) {
        t += 2.0f * PI;
    }
    float h = width * 0.5f;
    if (t <= to - from) {
        return std::fabs(d.Length() - r) - h;
    }
    Vector2 e0 = c + Vector2{std::cos(from), std::sin(from)} * r;
    Vector2 e1 = c + Vector2{std::cos(to), std::sin(to)} * r;
    return std::min((p - e0).Length(), (p - e1).Length()) - h;
}

float Heart::Distance(Vector2 p) const {
    // Two round lobes over a square turned on its corner, whose lower corner is the point.
    float r = size * 0.27f;
    float lobes = std::min(Circle{{c.x - r * 0.95f, c.y - r * 0.35f}, r}.Distance(p),
                           Circle{{c.x + r * 0.95f, c.y - r * 0.35f}, r}.Distance(p));
    Vector2 d = p - Vector2{c.x, c.y + r * 0.35f};
    // The sum of absolute offsets grows sqrt(2) times faster than the distance to a slanted edge,
    // so 1 / sqrt(2) turns it back into pixels.
    float diamond = (std::fabs(d.x) + std::fabs(d.y) - r * 1.85f) * 0.70710678f;
    return std::min(lobes, diamond);
}

float Polygon::Distance(Vector2 p) const {
    size_t n = points.size();
    // Fewer than three points enclose nothing, so the result is far outside.
    if (n < 3) {
        return 1e9f;
    }
    float best = (p - points[0]).SquaredLength();
    float sign = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vector2 e = points[j] - points[i];
        Vector2 w = p - points[i];
        float h = std::clamp(Vector2::Dot(w, e) / std::max(e.SquaredLength(), 1e-9f), 0.0f, 1.0f);
        best = std::min(best, (w - e * h).SquaredLength());
        bool c1 = p.y >= points[i].y;
        bool c2 = p.y < points[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        // Each edge crossing flips the sign, so either winding works. The half-open y test counts
        // a vertex shared by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(best);
}

Box Polygon::Bounds() const {
    return PointsBounds(points);
}

float Strokes::Distance(Vector2 p) const {
    float best = 1e9f;
    for (const auto& line : lines) {
        // A lone point has no segment, so it is measured directly and becomes a round dot.
        if (line.size() == 1) {
            best = std::min(best, (p - line[0]).Length());
        }
        for (size_t i = 1; i < line.size(); ++i) {
            best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
        }
    }
    return best - r;
}

Box Strokes::Bounds() const {
    // Starts inside out, so the first union replaces it entirely.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& line : lines) {
        box = box.Union(PointsBounds(line));
    }
    return box.Grown(r);
}

std::vector<Vector2> CubicCurve(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, int segments) {
    // Returns segments + 1 points, including both ends exactly. `segments` must be positive, since
    // 0 would divide by zero.
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1.0f - t;
        points.push_back(p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) +
                         p3 * (t * t * t));
    }
    return points;
}

void Append(std::vector<Vector2>& points, const std::vector<Vector2>& more) {
    // `more` must be a different vector from `points`, because insert can't take a range from the
    // vector it changes.
    size_t start = (!points.empty() && !more.empty() && points.back() == more.front()) ? 1 : 0;
    points.insert(points.end(), more.begin() + static_cast<std::ptrdiff_t>(start), more.end());
}

} // namespace Game::Content
