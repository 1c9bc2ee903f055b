#pragma once

#include "Common.Components/ScreenFitting/OrthographicCamera.h"
#include "Common.Components/ScreenFitting/OrthographicCameraObserver.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Camera.h"

namespace Engine {
class Transform;
}

namespace Common {

// Keeps a heads-up element at the same place and size on the screen when its camera zooms: its scale
// and its x and y follow the camera's orthographic size, measured against the size on its first frame.
class HudOrthoAutoScale : public Engine::Component, public OrthographicCameraObserver {
public:
    static constexpr const char* NOT_ORTHOGRAPHIC = "The assigned camera must be orthographic.";

    // The main camera when not set.
    Engine::Weak<Engine::Camera> selfCamera;

    void OnChangeOrthoSize(float newSize) override;

    float OriginalOrthoSize() const { return originalOrthoSize; }
    float PrevOrthoSize() const { return prevOrthoSize; }

protected:
    void OnFirstFrame() override;
    void OnDestroying() override;

private:
    Engine::Weak<OrthographicCamera> orthoCamera;
    Engine::Transform* selfTransform = nullptr;
    float originalOrthoSize = 0.0f;
    float prevOrthoSize = 0.0f;
    Engine::Vector3 originalPosition;
    Engine::Vector3 originalScale;
};

} // namespace Common
