#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Bounds.h"

namespace Engine {

// Base of the colliders: an enabled collider can be hit by pointer picks and physics queries.
class Collider : public Component {
public:
    // The collider's box in world space, as an axis-aligned box.
    virtual Bounds WorldBounds() const = 0;
    // On a hit, distance is how far along the ray the collider starts.
    virtual bool Raycast(const Ray& ray, float maxDistance, float& distance) const = 0;

protected:
    // Axis-aligned box around the eight corners of a local box after the transform.
    static Bounds TransformedBox(const Transform& transform, Vector3 localCenter, Vector3 localSize);

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
