#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Common.Components/Time/CountdownTimer.h"
#include "Engine/Core/Object.h"
#include "Engine/Ui/UiSlider.h"

#include <optional>

namespace Game {

// Runs the play timer and shows it on the time bar.
class TimeHandler : public Common::Signal::SignalHandlerComponent {
public:
    Engine::Weak<Engine::UiSlider> timeBar;
    // Length of one play in seconds.
    float duration = 120.0f;

    void UpdateDisplay();
    bool Started() const { return started; }
    const Common::CountdownTimer* Timer() const { return timer ? &*timer : nullptr; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void OnResetGame(const Common::Signal::ISignalParameters* parameters);
    void OnStartTime(const Common::Signal::ISignalParameters* parameters);

    std::optional<Common::CountdownTimer> timer; // made at creation, with the scene's duration
    bool started = false;
};

} // namespace Game
