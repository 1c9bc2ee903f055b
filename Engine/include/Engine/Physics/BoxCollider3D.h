/*
 * Describes a collider by a three-dimensional center and size, and overrides the bounds and ray
 * queries Collider declares.
 */
#pragma once

#include "Engine/Math/Vector3.h"
#include "Engine/Physics/Collider.h"

namespace Engine {

class BoxCollider3D : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    Bounds WorldBounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;
};

} // namespace Engine
