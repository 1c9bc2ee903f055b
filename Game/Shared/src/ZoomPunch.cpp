#include "Game/Shared/ZoomPunch.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Time.h"
#include "Game/Shared/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game {

void ZoomPunch::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Common::Assertion::NotNull(orthoCamera, this);
    if (Common::Assertion::IsTrue(trigger != nullptr, "ZoomPunch needs a trigger signal", this)) {
        AddSignalListener(*trigger,
                          Common::Signal::Signal::SignalListener::Bind<&ZoomPunch::OnTrigger>(this));
    }
}

void ZoomPunch::OnTrigger(const Common::Signal::ISignalParameters*) {
    // A player who asked for less motion gets the game's answer without the punch.
    if (!PlayerSettings::ReducedMotion()) {
        Punch();
    }
}

void ZoomPunch::Punch() {
    elapsed = 0.0f;
}

void ZoomPunch::OnFrame() {
    if (!IsPunching()) {
        return;
    }
    OrthographicCamera* camera = orthoCamera.Get();
    if (!camera) {
        return;
    }
    elapsed += Engine::Time::DeltaTime();
    // In fast and out again on half a sine; exactly the rest size once it is over.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    const float size =
        t >= 1.0f ? restSize : restSize * (1.0f - depth * std::sin(std::numbers::pi_v<float> * t));
    camera->SetOrthoSize(size);
}

} // namespace Game
