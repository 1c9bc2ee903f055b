#include "Engine/Physics/Physics.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {

std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// Axis-aligned box around the eight corners of a local box after the object's transform.
Bounds TransformedBounds(const Transform& t, Vector3 localCenter, Vector3 localSize) {
    Matrix4x4 m = t.LocalToWorldMatrix();
    Vector3 half = localSize * 0.5f;
    Bounds result(m.MultiplyPoint(localCenter), {});
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{localCenter.x + ((i & 1) ? half.x : -half.x),
                       localCenter.y + ((i & 2) ? half.y : -half.y),
                       localCenter.z + ((i & 4) ? half.z : -half.z)};
        result.Encapsulate(m.MultiplyPoint(corner));
    }
    return result;
}

} // namespace

void Collider::OnEnabled() {
    Physics::Register(*this);
}
void Collider::OnDisabled() {
    Physics::Unregister(*this);
}

void Physics::Register(Collider& collider) {
    Colliders().push_back(&collider);
}
void Physics::Unregister(Collider& collider) {
    std::erase(Colliders(), &collider);
}
size_t Physics::EnabledColliderCount() {
    return Colliders().size();
}

Rect BoxCollider2D::WorldRect() const {
    Bounds b = TransformedBounds(GetTransform(), {offset.x, offset.y, 0.0f}, {size.x, size.y, 0.0f});
    Vector3 lo = b.Min();
    Vector3 s = b.Size();
    return {lo.x, lo.y, s.x, s.y};
}

Bounds BoxCollider2D::WorldBounds() const {
    return TransformedBounds(GetTransform(), {offset.x, offset.y, 0.0f}, {size.x, size.y, 0.0f});
}

bool BoxCollider2D::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float planeZ = GetTransform().Position().z;
    float t;
    if (std::fabs(ray.direction.z) < 1e-12f) {
        if (std::fabs(ray.origin.z - planeZ) > 1e-6f) {
            return false;
        }
        t = 0.0f;
    } else {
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

Bounds BoxCollider3D::WorldBounds() const {
    return TransformedBounds(GetTransform(), center, size);
}

bool BoxCollider3D::Raycast(const Ray& ray, float maxDistance, float& distance) const {
    float d;
    if (!WorldBounds().IntersectRay(ray, d) || d > maxDistance) {
        return false;
    }
    distance = d;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    for (Collider* c : Colliders()) {
        float d;
        if (c->Raycast(ray, maxDistance, d) && d < best) {
            best = d;
            hit = {c, d};
            found = true;
        }
    }
    return found;
}

Collider* Physics::OverlapPoint2D(Vector2 worldPoint) {
    for (Collider* c : Colliders()) {
        if (auto* box = dynamic_cast<BoxCollider2D*>(c); box && box->OverlapPoint(worldPoint)) {
            return c;
        }
    }
    return nullptr;
}

SceneObject* Physics::PickAtScreenPoint(void*, Vector2 screenPosition) {
    Camera* camera = Camera::Main();
    if (!camera) {
        return nullptr;
    }
    // Start the ray far behind the camera so that colliders level with it are still hit.
    Ray ray = camera->ScreenPointToRay(screenPosition);
    constexpr float BEHIND = 10000.0f;
    ray.origin = ray.origin - ray.direction * BEHIND;
    RaycastHit hit;
    if (!Raycast(ray, std::numeric_limits<float>::infinity(), hit)) {
        return nullptr;
    }
    return &hit.collider->Owner();
}

} // namespace Engine
