/*
 * Answers bounds and ray queries for a box; rays are tested against the axis-aligned world bounds,
 * and distance is written only on a hit.
 */
#include "Engine/Physics/BoxCollider3D.h"

namespace Engine {

Bounds BoxCollider3D::WorldBounds() const {
    return TransformedBox(GetTransform(), center, size);
}

bool BoxCollider3D::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float d;
    if (!WorldBounds().IntersectRay(ray, d) || d > maxDistance) {
        return false;
    }
    distance = d;
    return true;
}

} // namespace Engine
