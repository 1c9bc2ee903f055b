#pragma once

namespace Engine {

// Frame time read from a real clock, in seconds. A stall (a debugger, a dragged window, a slow disk)
// counts as one long frame of at most MAX_FRAME_TIME, so that nothing jumps across the screen, and time
// spent paused does not count at all.
class FrameClock {
public:
    static constexpr float MAX_FRAME_TIME = 0.1f;
    // What the first frame, which has no previous one, covers.
    static constexpr float FIRST_FRAME_TIME = 1.0f / 60.0f;

    // Seconds since the previous tick (or the last restart), within [0, MAX_FRAME_TIME].
    float Tick(double now);
    // The time up to now does not count: after a pause the next tick measures from here.
    void Restart(double now);

private:
    double last = 0.0;
    bool started = false;
};

} // namespace Engine
