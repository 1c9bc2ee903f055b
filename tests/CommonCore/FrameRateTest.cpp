#include "CommonCore/FrameRate.h"

#include <gtest/gtest.h>

TEST(FrameRate, CountsTheFramesOfEachMeasuredSecond) {
    struct Case {
        float frameTime;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {0.25f, 3, 0},               // nothing measured yet
        {0.25f, 4, 4},               // exactly one second
        {0.25f, 7, 4},               // the next second is not complete
        {0.25f, 8, 4}, {0.3f, 4, 4}, // 1.2 s: the extra 0.2 s is dropped
        {0.3f, 7, 4},  {0.3f, 8, 4},
    };
    for (const Case& c : cases) {
        FrameRate rate;
        for (int i = 0; i < c.frames; ++i) {
            rate.Update(c.frameTime);
        }
        EXPECT_EQ(rate.GetFrameRate(), c.expected) << c.frameTime << " x " << c.frames;
    }
}
