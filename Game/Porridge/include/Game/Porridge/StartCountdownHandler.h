/*
 * Declares the component that runs the countdown before a play: a four-second timer, a flag that
 * says whether it has started, and the text helper for the label. After creation it is driven by
 * the reset listener and by OnFrame.
 */
#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Common.Components/Time/CountdownTimer.h"
#include "Engine/Core/Object.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/StartCountdownText.h"

namespace Game {

// Counts 3, 2, 1, "Go!" before a play and says when it is done.
class StartCountdownHandler : public Common::Signal::SignalHandlerComponent {
public:
    static constexpr float START_COUNTDOWN_DURATION = 4.0f;

    Engine::Weak<Engine::UiText> countdownLabel;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void OnResetGame(const Common::Signal::ISignalParameters* parameters);

    Common::CountdownTimer startCountdownTimer{START_COUNTDOWN_DURATION};
    bool countdownStarted = false;
    StartCountdownText countdownText;
};

} // namespace Game
