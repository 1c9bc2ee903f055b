#include "Engine/Platform/FramePacer.h"

namespace Engine {

void FramePacer::SetInterval(double seconds) {
    if (seconds > 0.0) {
        interval = seconds;
    }
}

double FramePacer::WaitTime(double now) {
    if (!started) {
        Resync(now);
        return 0.0;
    }
    double next = frameStart + interval;
    // Late by more than a frame (a stall, a slow frame) or a clock that went back: a new schedule.
    if (now - next > interval || next - now > interval) {
        next = now;
    }
    frameStart = next;
    return next > now ? next - now : 0.0;
}

void FramePacer::Resync(double now) {
    started = true;
    frameStart = now;
}

} // namespace Engine
