/*
 * Keeps the frame clock as subsystem state: Runtime::Step advances it once at the start of each
 * frame, and the getters return the same values until the next one.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
struct Clock : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Clock;
    float deltaTime = 0.0f;
    int64_t frameCount = 0;
    double timeSinceStart = 0.0;
};
Clock& TheClock() {
    return Runtime::StateOf<Clock>();
}
} // namespace

float Time::DeltaTime() {
    return TheClock().deltaTime;
}
int64_t Time::FrameCount() {
    return TheClock().frameCount;
}
double Time::TimeSinceStart() {
    return TheClock().timeSinceStart;
}

// The count goes up before anything else in the frame runs, so the first frame is number 1.
void Time::BeginFrame(float dt) {
    Clock& clock = TheClock();
    clock.deltaTime = dt;
    ++clock.frameCount;
    clock.timeSinceStart += dt;
}

void Time::ResetClock() {
    Clock& clock = TheClock();
    clock.deltaTime = 0.0f;
    clock.frameCount = 0;
    clock.timeSinceStart = 0.0;
}

} // namespace Engine
