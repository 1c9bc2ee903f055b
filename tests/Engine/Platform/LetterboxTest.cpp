#include "Engine/Platform/Letterbox.h"
#include "Engine/Platform/FrameClock.h"

#include <gtest/gtest.h>

namespace {

using Engine::FrameClock;
using Engine::Letterbox;
using Engine::Vector2;

TEST(Letterbox, FitsThePortraitPictureCentredWithBars) {
    struct Case {
        int windowWidth, windowHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},     // exact
        {1080, 960, 270, 0, 540, 960},  // bars left and right
        {540, 1920, 0, 480, 540, 960},  // bars above and below
        {1080, 1920, 0, 0, 1080, 1920}, // twice the size
        {1920, 1080, 656, 0, 608, 1080},
        {1, 1, 0, 0, 1, 1}, // tiny: still something to map onto
        {0, 0, 0, 0, 0, 0},
        {-5, 300, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(540, 960, c.windowWidth, c.windowHeight);
        SCOPED_TRACE(std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight));
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
    }
}

TEST(Letterbox, MapsWindowPointsToScreenCoordinatesWithTheOriginAtTheLowerLeft) {
    Letterbox box = Letterbox::Fit(540, 960, 1080, 960);
    EXPECT_EQ(box.ToScreen({270, 0}), (Vector2{0, 960}));   // top-left of the picture
    EXPECT_EQ(box.ToScreen({810, 960}), (Vector2{540, 0})); // bottom-right
    EXPECT_EQ(box.ToScreen({540, 240}), (Vector2{270, 720}));
    // On a bar: off the screen, so that nothing is picked there.
    EXPECT_LT(box.ToScreen({100, 480}).x, 0.0f);

    Letterbox doubled = Letterbox::Fit(540, 960, 1080, 1920);
    EXPECT_EQ(doubled.ToScreen({1080, 0}), (Vector2{540, 960}));

    // A window with no room maps to the centre instead of dividing by zero.
    EXPECT_EQ(Letterbox::Fit(540, 960, 0, 0).ToScreen({10, 10}), (Vector2{270, 480}));
}

TEST(FrameClock, MeasuresRealTimeClampsStallsAndSkipsPauses) {
    FrameClock clock;
    EXPECT_FLOAT_EQ(clock.Tick(100.0), FrameClock::FIRST_FRAME_TIME);
    EXPECT_NEAR(clock.Tick(100.02), 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(clock.Tick(105.0), FrameClock::MAX_FRAME_TIME); // a five-second stall
    EXPECT_FLOAT_EQ(clock.Tick(104.0), 0.0f);                       // a clock that went back
    clock.Tick(200.0);
    clock.Restart(260.0); // a minute minimised
    EXPECT_NEAR(clock.Tick(260.016), 0.016f, 1e-6f);
}

TEST(FrameClock, WaitsOnlyForWhatIsLeftOfTheFrameInterval) {
    FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.WaitForInterval(0.0, 0.1), 0.0); // nothing measured yet
    clock.Tick(10.0);
    EXPECT_NEAR(clock.WaitForInterval(10.03, 0.1), 0.07, 1e-9);
    EXPECT_DOUBLE_EQ(clock.WaitForInterval(10.2, 0.1), 0.0); // already late
    EXPECT_DOUBLE_EQ(clock.WaitForInterval(9.0, 0.1), 0.1);  // never more than one interval
}

} // namespace
