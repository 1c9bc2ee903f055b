#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/UiPop.h"

#include <cstdint>

namespace Game {

// Announces a play's clock from what the HUD shows: a beep and a pop for each number of the start
// countdown and a brighter sound for its "Go!"; in the last `hurrySeconds` the time bar (filled from 0
// to 1 as the play runs for `duration` seconds) turns `hurryColor` and ticks once a second, flashing
// with each tick; when it fills, the time's-up sting. A bar going back toward empty is a new play.
class PlayTimeCues : public Engine::Component {
public:
    static constexpr const char* BEEP = "CountBeep";
    static constexpr const char* GO = "CountGo";
    static constexpr const char* TICK = "ClockTick";
    static constexpr const char* TIME_UP = "TimeUp";

    Engine::Weak<Engine::UiText> countdownLabel;
    Engine::Weak<UiPop> countdownPop;
    Engine::Weak<Engine::UiSlider> timeBar;
    // Shows the whole seconds left as "m:ss" beside the bar (optional).
    Engine::Weak<Engine::UiText> timeLeftLabel;
    float duration = 60.0f;
    float hurrySeconds = 10.0f;
    Engine::Color hurryColor{0.86f, 0.16f, 0.16f, 1};

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void FollowCountdown();
    void FollowClock();
    void ShowTimeLeft(float remaining);

    Engine::Color calmColor;
    bool countdownShown = false;
    char shownCount = 0; // first character of the countdown text last heard
    float lastValue = 0.0f;
    int32_t lastWholeSecond = -1;
    int32_t shownSecondsLeft = -1;
    bool timeUp = false;
    float flash = 0.0f;
};

} // namespace Game
