/*
 * Checks how long the pacer asks to wait after a frame ends, given made-up times. One pacer is fed
 * a whole sequence, so a result depends on the calls before it.
 */
#include "Engine/Platform/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Engine::FramePacer;

// Times are made up (no clock is read): frames end at the given times, 10 ms apart by the schedule.
TEST(FramePacer, FramesStartOnAScheduleThatNeitherDriftsNorHurries) {
    struct Step {
        double frameEnds;
        double expectedWait;
        const char* why;
    };
    // The order matters. The end at 1.000 sets the next due time to 1.010, so an end at 1.004
    // waits 0.006; the one after is due at 1.020, whatever the waits were.
    const Step steps[] = {
        {1.000, 0.000, "the first frame has no schedule yet: the next one starts at once"},
        {1.004, 0.006, "on time: the rest of the interval"},
        {1.018, 0.002, "a slow frame waits less: the next still starts at 1.020"},
        {1.033, 0.000, "late for 1.030: no wait"},
        {1.036, 0.004, "and the one after keeps to the schedule (1.040), not to 1.036 + 10 ms"},
        {1.041, 0.009, "a quick frame waits out the rest, to 1.050"},
        {1.075, 0.000, "more than a frame late (a stall): no rush of frames to catch up"},
        {1.079, 0.006, "the schedule starts again from the stall's end (1.075)"},
        {0.500, 0.000, "a clock that went back: a new schedule from there"},
        {0.503, 0.007, "kept from there on"},
    };
    FramePacer pacer(0.010);
    for (const Step& step : steps) {
        EXPECT_NEAR(pacer.WaitTime(step.frameEnds), step.expectedWait, 1e-9) << step.why;
    }
}

TEST(FramePacer, APresentHeldForTheDisplayRestartsTheScheduleAndTheIntervalFollowsTheDisplay) {
    FramePacer pacer(0.010);
    pacer.WaitTime(2.000);
    pacer.Resync(2.013); // the display took the frame at 2.013
    // The schedule restarts at 2.013, so the next frame is due at 2.023, which is 0.008 after
    // 2.015.
    EXPECT_NEAR(pacer.WaitTime(2.015), 0.008, 1e-9);
    pacer.SetInterval(1.0 / 120.0);
    pacer.SetInterval(0.0); // not a rate: ignored
    EXPECT_DOUBLE_EQ(pacer.Interval(), 1.0 / 120.0);
    // The due time of 2.023 stands, and the new interval is added to it: about 2.0313, less 2.025.
    EXPECT_NEAR(pacer.WaitTime(2.025), 2.023 + 1.0 / 120.0 - 2.025, 1e-9);
}

} // namespace
