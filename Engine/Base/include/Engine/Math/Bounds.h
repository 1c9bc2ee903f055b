#pragma once

#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector3.h"

#include <algorithm>

namespace Engine {

// Axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }

    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Distance to the nearest point of the box (0 inside).
    float SquaredDistance(Vector3 p) const;
    // Slab test; on a hit, distance is the entry distance along the ray (0 if the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    void Encapsulate(Vector3 p);
};

} // namespace Engine
