#pragma once

#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Physics/Collider.h"

namespace Engine {

// A flat box in the object's x-y plane; it has no depth.
class BoxCollider2D : public Collider {
public:
    Vector2 size{1, 1};
    Vector2 offset;

    Rect WorldRect() const;
    bool OverlapPoint(Vector2 worldPoint) const { return WorldRect().Contains(worldPoint); }

    Bounds WorldBounds() const override;
    // Hits where the ray crosses the object's plane inside the box.
    bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;
};

} // namespace Engine
