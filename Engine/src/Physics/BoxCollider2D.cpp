/*
 * Describes a flat box at its transform's depth, for rectangle, bounds and ray queries. The
 * rectangle is the axis-aligned one around the transformed box.
 */
#include "Engine/Physics/BoxCollider2D.h"

#include "Engine/Core/Transform.h"

#include <cmath>

namespace Engine {

Rect BoxCollider2D::WorldRect() const {
    Bounds b = TransformedBox(GetTransform(), {offset.x, offset.y, 0.0f}, {size.x, size.y, 0.0f});
    Vector3 lo = b.Min();
    Vector3 s = b.Size();
    return {lo.x, lo.y, s.x, s.y};
}

Bounds BoxCollider2D::WorldBounds() const {
    return TransformedBox(GetTransform(), {offset.x, offset.y, 0.0f}, {size.x, size.y, 0.0f});
}

bool BoxCollider2D::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float planeZ = GetTransform().Position().z;
    float t;
    // A ray parallel to the plane meets it only when it starts in it; then its origin is the point
    // tested.
    if (std::fabs(ray.direction.z) < 1e-12f) {
        if (std::fabs(ray.origin.z - planeZ) > 1e-6f) {
            return false;
        }
        t = 0.0f;
    } else {
        // From z = -10 with direction z = 1 and the plane at 0, t is 10. A negative t lies behind
        // the origin.
        t = (planeZ - ray.origin.z) / ray.direction.z;
    }
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    Vector3 p = ray.GetPoint(t);
    if (!OverlapPoint(p.XY())) {
        return false;
    }
    distance = t;
    return true;
}

} // namespace Engine
