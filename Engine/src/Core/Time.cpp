/*
 * Keeps the frame clock: BeginFrame stores the step, counts the frame and adds the step to a
 * running total, until ResetClock zeroes all three.
 */
#include "Engine/Core/Time.h"

namespace Engine {

namespace {
float deltaTime = 0.0f;
int64_t frameCount = 0;
double timeSinceStart = 0.0;
} // namespace

float Time::DeltaTime() {
    return deltaTime;
}
int64_t Time::FrameCount() {
    return frameCount;
}
double Time::TimeSinceStart() {
    return timeSinceStart;
}

void Time::BeginFrame(float dt) {
    deltaTime = dt;
    ++frameCount;
    timeSinceStart += dt;
}

void Time::ResetClock() {
    deltaTime = 0.0f;
    frameCount = 0;
    timeSinceStart = 0.0;
}

} // namespace Engine
