/*
 * Checks a countdown timer that adds up frame time, scaled by a shared time reference, and answers
 * from that sum whether it has elapsed, what fraction has passed and what text to show. Time moves
 * when BeginFrame sets the frame's delta, and a timer takes it in at its next Update, so the tests
 * call the two in that order. A timer gets its reference from the pool by name, from a shared
 * pointer, or falls back to the default one. Tests that are not about frames set the polled time
 * directly.
 */
#include "Common.Components/Time/CountdownTimer.h"
#include "Common.Components/Time/TimeReferencePool.h"

#include "CommonCore/CantBeNullException.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using Common::CountdownTimer;
using Common::Time::TimeReference;
using Common::Time::TimeReferenceNotFoundError;
using Common::Time::TimeReferencePool;

namespace {

constexpr const char* NOT_POSITIVE = "The specified time must be greater than zero.";

// Every test starts with an empty pool, a clock at zero and the default reference at scale 1, and leaves
// them so: all three are process-wide.
class CountdownTimerTest : public testing::Test {
protected:
    // The clock the timers read is the runtime's.
    Engine::HeadlessPlatform platform;
    // Declared after the platform it is built on: members are constructed in order of declaration
    // and destroyed in reverse, so the platform outlives the runtime.
    Engine::Runtime runtime{platform};

    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    // Runs on both sides of a test, so state left by another suite in the same process does no
    // harm either. The default reference survives a reset of the pool, which is why its scale is
    // put back separately.
    static void Restore() {
        TimeReferencePool::GetInstance().Reset();
        TimeReference::GetDefaultInstance()->SetTimeScale(1.0f);
        Engine::Time::ResetClock();
    }

    // BeginFrame has to come before Update, which reads the delta of the current frame; swapped,
    // the first update would miss the new delta. Six frames of 0.25 at scale 1 add 1.5 to the
    // timer.
    static void Frames(CountdownTimer& timer, int count, float deltaTime) {
        for (int i = 0; i < count; ++i) {
            Engine::Time::BeginFrame(deltaTime);
            timer.Update();
        }
    }
};

} // namespace

TEST_F(CountdownTimerTest, NewTimerHasNotStartedWhicheverWayItIsMade) {
    LogCapture log;
    auto named = TimeReferencePool::GetInstance().Add("Gameplay");
    auto own = std::make_shared<TimeReference>("Own");

    // The timers are built inside the table, so "Gameplay" must be in the pool by now: the
    // constructor that takes a name looks it up at once and throws if it is absent.
    const struct {
        const char* label;
        CountdownTimer timer;
        std::shared_ptr<TimeReference> expectedReference;
    } cases[] = {
        {"default", CountdownTimer(3.0f), TimeReference::GetDefaultInstance()},
        {"by name", CountdownTimer(3.0f, "Gameplay"), named},
        {"by reference", CountdownTimer(3.0f, own), own},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.timer.GetPolledTime(), 0.0f);
        EXPECT_EQ(c.timer.GetRatio(), 0.0f);
        EXPECT_FALSE(c.timer.HasElapsed());
        EXPECT_EQ(c.timer.GetCountdownTime(), 3.0f);
        // Compares shared pointers, so the timer must hold the very same reference object, not
        // another one of equal name.
        EXPECT_EQ(c.timer.TimeReference(), c.expectedReference);
    }
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

TEST_F(CountdownTimerTest, DurationNotAboveZeroLogsOnceAndTheTimerIsMadeAnyway) {
    // NaN is here because every ordered comparison with it is false: a check written as "duration
    // <= 0" would let it pass, while "not greater than zero" catches it.
    const float durations[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float duration : durations) {
        SCOPED_TRACE(duration);
        LogCapture log;
        CountdownTimer timer(duration);
        EXPECT_EQ(log.Count(Engine::LogType::Error, NOT_POSITIVE), 1);
        EXPECT_EQ(log.Entries().size(), 1u);
        // The timer keeps the bad duration unchanged. NaN does not equal even itself, so for that
        // row the second operand decides.
        EXPECT_TRUE(timer.GetCountdownTime() == duration || std::isnan(duration));
    }
}

TEST_F(CountdownTimerTest, ChangingTheDurationLaterIsNotChecked) {
    CountdownTimer timer(1.0f);
    // Capture starts after the valid construction, so the log covers just the two later changes,
    // one through Reset and one through the setter.
    LogCapture log;
    timer.Reset(0.0f);
    timer.SetCountdownTime(-2.0f);
    EXPECT_EQ(timer.GetCountdownTime(), -2.0f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CountdownTimerTest, UnknownReferenceNameFailsTheConstructionWithThePoolsError) {
    LogCapture log;
    try {
        // The duration is zero on purpose: if it were checked before the name was looked up, the
        // "greater than zero" error would be in the log, which must stay empty.
        CountdownTimer timer(0.0f, "Missing");
        ADD_FAILURE() << "expected an error";
    } catch (const TimeReferenceNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Can't find TimeReference named \"name\"");
    }
    // The lookup fails before the timer exists, so there is no timer to assert about either.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CountdownTimerTest, MissingReferenceCantBeNull) {
    try {
        // The empty pointer is typed so that the constructor taking a reference is chosen, not the
        // one taking a name.
        CountdownTimer timer(1.0f, std::shared_ptr<TimeReference>());
        ADD_FAILURE() << "expected an error";
    } catch (const Common::CantBeNullException& e) {
        EXPECT_STREQ(e.what(), "timeReference can't be null");
    }
}

// The expected sum is frames times delta times scale: 30 frames of 0.02 at 2.5 make 1.5. Repeated
// float addition rounds at each step, hence the tolerance instead of an exact comparison.
TEST_F(CountdownTimerTest, UpdatesAccumulateFrameTimeTimesScale) {
    const struct {
        int frames;
        float deltaTime;
        float scale;
    } cases[] = {
        {1, 0.5f, 1.0f}, {60, 1.0f / 60.0f, 1.0f}, {10, 0.1f, 0.0f}, {30, 0.02f, 2.5f}, {7, 0.25f, 0.5f},
    };
    auto reference = TimeReferencePool::GetInstance().Add("Gameplay");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " x " << c.deltaTime << " x " << c.scale);
        reference->SetTimeScale(c.scale);
        // A new timer per row starts from zero, while the reference is shared by all rows and just
        // has its scale changed.
        CountdownTimer timer(100.0f, "Gameplay");
        Frames(timer, c.frames, c.deltaTime);
        EXPECT_NEAR(timer.GetPolledTime(), c.frames * c.deltaTime * c.scale, 1e-5f);
    }
}

// After the first frame all three timers stand at 0.5. The second frame adds 0.5 times 0 to the
// two on "Gameplay" and 0.5 to the one on the default reference, which reaches 1.0. Doubling the
// default scale then makes a 0.5 frame count as 1.0, giving 2.0; time already gathered is not
// rescaled.
TEST_F(CountdownTimerTest, ScaleIsReadAtEveryUpdateAndSharedByItsTimers) {
    auto reference = TimeReferencePool::GetInstance().Add("Gameplay");
    CountdownTimer first(10.0f, "Gameplay");
    CountdownTimer second(10.0f, reference);
    CountdownTimer onDefault(10.0f);

    Engine::Time::BeginFrame(0.5f);
    first.Update();
    second.Update();
    onDefault.Update();

    reference->SetTimeScale(0.0f); // a pause of this group only
    Engine::Time::BeginFrame(0.5f);
    first.Update();
    second.Update();
    onDefault.Update();

    EXPECT_FLOAT_EQ(first.GetPolledTime(), 0.5f);
    EXPECT_FLOAT_EQ(second.GetPolledTime(), 0.5f);
    EXPECT_FLOAT_EQ(onDefault.GetPolledTime(), 1.0f);

    TimeReference::GetDefaultInstance()->SetTimeScale(2.0f);
    Engine::Time::BeginFrame(0.5f);
    onDefault.Update();
    EXPECT_FLOAT_EQ(onDefault.GetPolledTime(), 2.0f);
}

// Being 0.00005 short of 2 seconds counts as elapsed, being 0.001 short does not. The margin
// absorbs rounding from many added frames, which could otherwise leave a timer a hair below its
// duration for one frame more.
TEST_F(CountdownTimerTest, ElapsedIsTolerantJustBelowTheDuration) {
    const struct {
        float polledTime;
        bool elapsed;
    } cases[] = {
        {0.0f, false}, {1.999f, false}, {2.0f - 0.00005f, true}, {2.0f, true}, {2.5f, true}, {1000.0f, true},
    };
    CountdownTimer timer(2.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polledTime);
        timer.SetPolledTime(c.polledTime);
        EXPECT_EQ(timer.HasElapsed(), c.elapsed);
    }
}

// Without the clamp, 9 of 4 seconds would give 2.25 and a polled time of -1 would give -0.25.
TEST_F(CountdownTimerTest, RatioIsClampedToZeroAndOne) {
    const struct {
        float polledTime;
        float ratio;
    } cases[] = {
        {0.0f, 0.0f}, {1.0f, 0.25f}, {2.0f, 0.5f}, {4.0f, 1.0f}, {9.0f, 1.0f}, {-1.0f, 0.0f},
    };
    CountdownTimer timer(4.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polledTime);
        timer.SetPolledTime(c.polledTime);
        EXPECT_FLOAT_EQ(timer.GetRatio(), c.ratio);
    }
}

TEST_F(CountdownTimerTest, ZeroDurationHasElapsedWithFullRatio) {
    LogCapture silence; // the construction logs its assertion
    CountdownTimer timer(0.0f);
    EXPECT_TRUE(timer.HasElapsed());
    // A plain division would be 0 / 0, which is NaN, so a duration of zero needs a result of its
    // own: full.
    EXPECT_EQ(timer.GetRatio(), 1.0f);
}

// Update does not stop at the duration: six frames of 0.25 give 1.5 on a one second timer. The
// ratio alone is capped.
TEST_F(CountdownTimerTest, KeepsCountingPastItsDuration) {
    CountdownTimer timer(1.0f);
    Frames(timer, 6, 0.25f);
    EXPECT_TRUE(timer.HasElapsed());
    EXPECT_FLOAT_EQ(timer.GetPolledTime(), 1.5f);
    EXPECT_EQ(timer.GetRatio(), 1.0f);
}

TEST_F(CountdownTimerTest, EndTimerThenResetStartsOverWithTheSameDuration) {
    CountdownTimer timer(3.0f);
    Frames(timer, 2, 0.5f);

    // One second has been gathered so far; ending the timer moves the polled time to exactly the
    // duration, so elapsed and ratio follow from it without a separate flag being visible here.
    timer.EndTimer();
    EXPECT_TRUE(timer.HasElapsed());
    EXPECT_EQ(timer.GetRatio(), 1.0f);
    EXPECT_EQ(timer.GetPolledTime(), 3.0f);

    timer.Reset();
    EXPECT_FALSE(timer.HasElapsed());
    EXPECT_EQ(timer.GetRatio(), 0.0f);
    EXPECT_EQ(timer.GetCountdownTime(), 3.0f);

    // Puts 0.5 on the timer first, so that the zero after the next Reset shows that the overload
    // with a duration clears the polled time too.
    Frames(timer, 1, 0.5f);
    timer.Reset(0.25f);
    EXPECT_EQ(timer.GetPolledTime(), 0.0f);
    EXPECT_EQ(timer.GetCountdownTime(), 0.25f);
    Frames(timer, 1, 0.25f);
    EXPECT_TRUE(timer.HasElapsed());
}

// The remaining time is cut toward zero to whole seconds, then split by 60. 120 - 60.1 leaves
// 59.9, shown as 0:59; 10 - 10.5 leaves -0.5, shown as 0:00. Past the end both parts carry the
// sign: 1 - 66 is -65, which gives -1 and -5. The seconds keep two digits after the sign, unlike
// printf's %02d, which counts the sign in the width and would print -5. Minutes are not folded
// into hours.
TEST_F(CountdownTimerTest, CountdownStringShowsMinutesAndTwoDigitSeconds) {
    const struct {
        float countdownTime;
        float polledTime;
        const char* text;
    } cases[] = {
        {125.0f, 0.0f, "2:05"},  {65.0f, 0.0f, "1:05"},   {120.0f, 60.1f, "0:59"}, {3600.0f, 0.0f, "60:00"},
        {10.0f, 10.0f, "0:00"},  {10.0f, 15.5f, "0:-05"}, {10.0f, 10.5f, "0:00"},  {1.0f, 66.0f, "-1:-05"},
        {600.0f, 0.0f, "10:00"}, {119.99f, 0.0f, "1:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.countdownTime << " - " << c.polledTime);
        CountdownTimer timer(c.countdownTime);
        timer.SetPolledTime(c.polledTime);
        EXPECT_EQ(timer.GetCountdownTimeString(), c.text);
    }
}
