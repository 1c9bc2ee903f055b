/*
 * Turns the pointer's screen position into a world point on the z = 0 plane, using a camera that
 * is looked up by name at creation and held weakly afterwards.
 */
#include "Common.Components/Input/CameraPointerInput.h"

#include "Common.Components/Input/CameraLookup.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "Engine/Core/Input.h"

namespace Common {

void CameraPointerInput::OnCreated() {
    Assertion::NotEmpty(referenceCameraName, this);
    if (!referenceCameraName.empty()) {
        referenceCamera = Engine::Weak<Engine::Camera>(FindCameraByObjectName(referenceCameraName));
    }
    referenceCameraName.clear();
}

Engine::Vector3 CameraPointerInput::PointerWorldPosition() const {
    const Engine::Camera* camera = referenceCamera.Get();
    if (!camera) {
        // Reached when no camera name was set at creation, or when the camera has been destroyed
        // since.
        throw CantBeNullException("referenceCamera");
    }
    const Engine::Vector2 pointer = Engine::Input::PointerPosition();
    const Engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    return {world.x, world.y, 0.0f};
}

} // namespace Common
