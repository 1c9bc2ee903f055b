#pragma once

#include "Common.Components/Time/CountdownTimer.h"
#include "Engine/Core/Object.h"
#include "Engine/Ui/UiText.h"

#include <cstdint>

namespace Game {

// The start countdown both games show before a play: "3", "2", "1", "Go!" on a label, from a timer its
// owner polls. The label is written only when the number changes.
class StartCountdownText {
public:
    // Shows the label again and makes the next step write it, whatever the last play left on it.
    void Restart(Engine::UiText* label);
    // Advances `timer` by one frame. Once it has elapsed the label is hidden and this returns true.
    bool Step(Common::CountdownTimer& timer, float duration, Engine::UiText* label);

private:
    int32_t previousRemaining = -1;
};

} // namespace Game
