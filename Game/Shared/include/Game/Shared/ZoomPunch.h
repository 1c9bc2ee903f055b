#pragma once

#include "Common.Components/ScreenFitting/OrthographicCamera.h"
#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ReferenceLayout.h"

namespace Game {

// A short zoom into the picture and back, through the camera's orthographic size, each time a signal
// fires: the games' reward for a good move. Elements that must stay put observe the camera.
class ZoomPunch : public Common::Signal::SignalHandlerComponent {
public:
    Engine::Weak<OrthographicCamera> orthoCamera;
    // The signal that starts a punch; set by the scene builder.
    Common::Signal::Signal* trigger = nullptr;
    // The orthographic size at rest, and the share of it taken away at the deepest point.
    float restSize = Engine::ReferenceLayout::WORLD_HALF_HEIGHT;
    float depth = 0.05f;
    float duration = 0.3f;

    void Punch();
    bool IsPunching() const { return elapsed < duration; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void OnTrigger(const Common::Signal::ISignalParameters* parameters);

    float elapsed = 1e9f;
};

} // namespace Game
