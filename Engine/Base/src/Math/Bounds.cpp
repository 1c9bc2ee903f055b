/*
 * Distance, ray and growth operations on an axis-aligned box stored as a centre and extents. Each
 * one works on the corners from Min and Max, and Encapsulate converts the result back.
 */
#include "Engine/Math/Bounds.h"

#include <cmath>
#include <limits>

namespace Engine {

float Bounds::SquaredDistance(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    // At most one difference per axis is positive. For a box from 1 to 3 and p at 5, max(-4, 0, 2)
    // gives 2; inside it gives 0.
    float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return dx * dx + dy * dy + dz * dz;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Starting at 0 rejects boxes behind the origin, and makes the distance 0 when the ray starts
    // inside.
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const Vector3 lo = Min(), hi = Max();
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so only its origin decides.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < l[axis] || o[axis] > h[axis]) {
                return false;
            }
            continue;
        }
        float inv = 1.0f / d[axis];
        float t0 = (l[axis] - o[axis]) * inv;
        float t1 = (h[axis] - o[axis]) * inv;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) {
            return false;
        }
    }
    distance = tMin;
    return true;
}

void Bounds::Encapsulate(Vector3 p) {
    Vector3 lo = Min(), hi = Max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

} // namespace Engine
