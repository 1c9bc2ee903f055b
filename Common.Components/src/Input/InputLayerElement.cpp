/*
 * Tests whether a touch hits one of the element's colliders, trying the 3D ones by ray first and
 * then the 2D ones by world point. Both tests go through one camera, found by name when first
 * needed and then kept as a weak handle.
 */
#include "Common.Components/Input/InputLayerElement.h"

#include "Common.Components/Input/CameraLookup.h"

namespace Common {

bool InputLayerElement::RespondsToTouchPosition(Engine::Vector3 touchPos) {
    Engine::Camera* camera = referenceCamera.Get();
    // Also true after the kept camera was destroyed, so a replacement with the same name is picked
    // up.
    if (!camera) {
        camera = FindCameraByObjectName(referenceCameraName);
        if (!camera) {
            return false;
        }
        referenceCamera = Engine::Weak<Engine::Camera>(*camera);
    }

    const Engine::Ray ray = camera->ScreenPointToRay(touchPos.XY());
    for (const auto& handle : touchColliders) {
        const Engine::BoxCollider3D* collider = handle.Get();
        float distance = 0.0f;
        if (collider && collider->IsActiveAndEnabled() &&
            collider->Raycast(ray, MAX_RAY_DISTANCE, distance)) {
            return true;
        }
    }

    // Leaves early because only the 2D test needs the world point.
    if (touchColliders2d.empty()) {
        return false;
    }
    const Engine::Vector2 worldPoint = camera->ScreenToWorldPoint(touchPos).XY();
    for (const auto& handle : touchColliders2d) {
        const Engine::BoxCollider2D* collider = handle.Get();
        if (collider && collider->IsActiveAndEnabled() && collider->OverlapPoint(worldPoint)) {
            return true;
        }
    }
    return false;
}

} // namespace Common
