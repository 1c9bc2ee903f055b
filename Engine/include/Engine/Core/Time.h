#pragma once

#include <cstdint>

namespace Engine {

// The engine's clock, advanced once per frame by the frame loop.
class Time {
public:
    // Seconds since the previous frame.
    static float DeltaTime();
    // Frames begun since start-up; the first frame is 1.
    static int64_t FrameCount();
    // Seconds of frame time since start-up.
    static double TimeSinceStart();

    // Used by the frame loop and by tests.
    static void BeginFrame(float deltaTime);
    static void ResetClock();
};

} // namespace Engine
