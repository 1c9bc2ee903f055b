/*
 * Writes the whole seconds left before a start into a label, and hides it when the timer elapses.
 */
#include "Game/Shared/StartCountdownText.h"

#include <cmath>
#include <string>

namespace Game {

void StartCountdownText::Restart(Engine::UiText* label) {
    if (label) {
        label->Owner().SetActive(true);
    }
    // No count shown while the timer runs is -1, so the next Step writes its text.
    previousRemaining = -1;
}

bool StartCountdownText::Step(Common::CountdownTimer& timer, float duration, Engine::UiText* label) {
    timer.Update();
    if (timer.HasElapsed()) {
        if (label) {
            label->Owner().SetActive(false);
        }
        return true;
    }
    // With a duration of 4 and 0.5 polled, floor(3.5) shows 3; the last second gives 0.
    const auto remaining = static_cast<int32_t>(std::floor(duration - timer.GetPolledTime()));
    if (remaining == previousRemaining) {
        return false;
    }
    if (label) {
        label->SetText(remaining == 0 ? std::string("Go!") : std::to_string(remaining));
    }
    previousRemaining = remaining;
    return false;
}

} // namespace Game
