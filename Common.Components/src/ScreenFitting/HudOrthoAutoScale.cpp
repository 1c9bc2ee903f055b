/*
 * Scales and moves this object in step with a camera's orthographic size, so that it keeps its
 * apparent size in the view. The first frame records the starting values and subscribes to the
 * camera's OrthographicCamera, if it has one; each reported size is then applied to those records.
 */
#include "Common.Components/ScreenFitting/HudOrthoAutoScale.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"

namespace Common {

void HudOrthoAutoScale::OnFirstFrame() {
    // A camera set beforehand wins over the main camera.
    if (!selfCamera) {
        selfCamera = Engine::Camera::Main();
    }
    Engine::Camera* camera = selfCamera.Get();
    if (!Assertion::NotNull(camera, this)) {
        return;
    }
    if (!camera->orthographic) {
        Engine::Log::Error(NOT_ORTHOGRAPHIC);
    }
    if (OrthographicCamera* ortho = camera->GetComponent<OrthographicCamera>()) {
        orthoCamera = ortho;
        ortho->AddObserver(*this);
    }
    selfTransform = &GetTransform();
    originalOrthoSize = camera->orthographicSize;
    prevOrthoSize = originalOrthoSize;
    originalPosition = selfTransform->Position();
    originalScale = selfTransform->LocalScale();
}

void HudOrthoAutoScale::OnDestroying() {
    if (OrthographicCamera* ortho = orthoCamera.Get()) {
        ortho->RemoveObserver(*this);
    }
}

void HudOrthoAutoScale::OnChangeOrthoSize(float newSize) {
    // Before its first frame nothing is recorded to scale from, and a size of 0 gives no ratio.
    if (!selfTransform || originalOrthoSize == 0.0f) {
        return;
    }
    prevOrthoSize = newSize;
    // Worked out from the recorded values, so repeated changes do not pile up. From size 5 to 10,
    // r is 2 and a position of (3, 1) becomes (6, 2); back at 5 it is (3, 1) again. Depth is left
    // alone.
    const float r = newSize / originalOrthoSize;
    selfTransform->SetLocalScale(originalScale * r);
    selfTransform->SetPosition({r * originalPosition.x, r * originalPosition.y, originalPosition.z});
}

} // namespace Common
