#include "Engine/Platform/FrameClock.h"

#include <algorithm>

namespace Engine {

float FrameClock::Tick(double now) {
    if (!started) {
        started = true;
        last = now;
        return FIRST_FRAME_TIME;
    }
    const double elapsed = now - last;
    last = now;
    // A clock that went backwards counts as no time.
    return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(MAX_FRAME_TIME)));
}

void FrameClock::Restart(double now) {
    started = true;
    last = now;
}

} // namespace Engine
