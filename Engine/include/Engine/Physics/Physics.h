#pragma once

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector2.h"

#include <cstddef>

namespace Engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
};

// Queries over the enabled colliders.
class Physics {
public:
    // The nearest collider along the ray within maxDistance.
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    // A 2D collider whose box holds the point, or nullptr.
    static Collider* OverlapPoint2D(Vector2 worldPoint);
    // The object whose collider is under a screen point, seen through the main camera.
    static SceneObject* PickAtScreenPoint(void* context, Vector2 screenPosition);

    static size_t EnabledColliderCount();

    // Used by Collider.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
};

} // namespace Engine
