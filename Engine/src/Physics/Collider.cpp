/*
 * Registers colliders with physics while they are enabled and computes world bounds for the box
 * shapes.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/Physics.h"

namespace Engine {

void Collider::OnEnabled() {
    Physics::Register(*this);
}
void Collider::OnDisabled() {
    Physics::Unregister(*this);
}

Bounds Collider::TransformedBox(const Transform& t, Vector3 localCenter, Vector3 localSize) {
    Matrix4x4 m = t.LocalToWorldMatrix();
    Vector3 half = localSize * 0.5f;
    // Starts from the transformed centre, so the bounds never take in the world origin by
    // accident.
    Bounds result(m.MultiplyPoint(localCenter), {});
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the sides: 5 is binary 101, so +x, -y, +z.
        Vector3 corner{localCenter.x + ((i & 1) ? half.x : -half.x),
                       localCenter.y + ((i & 2) ? half.y : -half.y),
                       localCenter.z + ((i & 4) ? half.z : -half.z)};
        result.Encapsulate(m.MultiplyPoint(corner));
    }
    return result;
}

} // namespace Engine
