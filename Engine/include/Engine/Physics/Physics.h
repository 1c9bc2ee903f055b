#pragma once

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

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
    // The enabled colliders whose world boxes meet the sphere, written into results; returns how many
    // were written (at most capacity). Allocates nothing once its working lists have grown.
    //
    // The boxes come from a snapshot that a broad phase keeps, so that thousands of queries in a frame
    // stay cheap: it is taken again at the first query of every frame and after any collider has been
    // enabled or disabled. A collider moved since then is seen where it was until the next frame; call
    // MarkCollidersMoved after moving one if a query later in the same frame must see the move.
    static size_t OverlapSphere(Vector3 center, float radius, Collider** results, size_t capacity);
    static void MarkCollidersMoved();
    // The object whose collider is under a screen point, seen through the main camera.
    static SceneObject* PickAtScreenPoint(void* context, Vector2 screenPosition);

    static size_t EnabledColliderCount();

    // Used by Collider.
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
};

} // namespace Engine
