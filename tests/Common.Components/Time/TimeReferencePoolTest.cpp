/*
 * Checks the process-wide pool that hands out shared time references by name, and the reference's
 * own arithmetic. A timer resolves its name once, when it is constructed, and shares ownership of
 * what it found. Replacing a name or resetting the pool therefore changes later lookups but not
 * the timers already running. The fixture empties the pool and resets the clock before and after a
 * test, as both outlive it.
 */
#include "Common.Components/Time/TimeReferencePool.h"
#include "Common.Components/Time/CountdownTimer.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

using Common::CountdownTimer;
using Common::FrameworkError;
using Common::Time::TimeReference;
using Common::Time::TimeReferenceNotFoundError;
using Common::Time::TimeReferencePool;

namespace {

class TimeReferencePoolTest : public testing::Test {
protected:
    void SetUp() override {
        pool.Reset();
        Engine::Time::ResetClock();
    }
    void TearDown() override {
        pool.Reset();
        Engine::Time::ResetClock();
    }

    // The clock the pool reads is the runtime's.
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime{platform};
    // Refers to the one shared instance and does not own it, so entries would carry over between
    // tests without the resets above.
    TimeReferencePool& pool = TimeReferencePool::GetInstance();
};

} // namespace

TEST_F(TimeReferencePoolTest, IsOneInstance) {
    EXPECT_EQ(&TimeReferencePool::GetInstance(), &pool);
}

TEST_F(TimeReferencePoolTest, AddedReferenceIsFoundByNameWithScaleOne) {
    auto added = pool.Add("Gameplay");
    EXPECT_EQ(added->Name(), "Gameplay");
    EXPECT_EQ(added->TimeScale(), 1.0f);
    EXPECT_EQ(pool.Get("Gameplay"), added);
}

// "RootTimeline" is the name of the default reference, yet Get does not find it: that reference is
// reached through GetDefault and is not among the named entries.
TEST_F(TimeReferencePoolTest, UnknownNameFailsWithTheFixedMessage) {
    pool.Add("Gameplay");
    // Names are exact: another case is another name.
    for (const char* name : {"Missing", "gameplay", "", "RootTimeline"}) {
        SCOPED_TRACE(name);
        try {
            pool.Get(name);
            ADD_FAILURE() << "expected an error";
        } catch (const TimeReferenceNotFoundError& e) {
            EXPECT_STREQ(e.what(), "Can't find TimeReference named \"name\"");
            // The message text is the same for every name, so the name asked for has to be read
            // from the error object.
            EXPECT_EQ(e.RequestedName(), name);
        }
    }
    EXPECT_THROW(pool.Get("Missing"), FrameworkError);
}

TEST_F(TimeReferencePoolTest, AddingANameAgainReplacesItButTimersKeepTheFirst) {
    auto first = pool.Add("Gameplay");
    // Built between the two Add calls, so it binds to the first reference.
    CountdownTimer timer(10.0f, "Gameplay");
    first->SetTimeScale(2.0f);

    auto second = pool.Add("Gameplay");
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.Get("Gameplay"), second);
    EXPECT_EQ(second->TimeScale(), 1.0f);

    first.reset(); // the timer is now the only holder of the replaced reference
    Engine::Time::BeginFrame(0.5f);
    timer.Update();
    // 0.5 times the first reference's scale of 2. Had the timer switched to the second one, at
    // scale 1, this would be 0.5.
    EXPECT_FLOAT_EQ(timer.GetPolledTime(), 1.0f);
    EXPECT_EQ(timer.TimeReference()->Name(), "Gameplay");
}

TEST_F(TimeReferencePoolTest, ResetForgetsNamedReferencesOnlyAndTimersStillRun) {
    const auto defaultBefore = pool.GetDefault();
    pool.Add("Gameplay")->SetTimeScale(3.0f);
    CountdownTimer timer(10.0f, "Gameplay");

    pool.Reset();

    EXPECT_THROW(pool.Get("Gameplay"), TimeReferenceNotFoundError);
    EXPECT_EQ(pool.GetDefault(), defaultBefore);
    EXPECT_EQ(pool.GetDefault(), TimeReference::GetDefaultInstance());
    EXPECT_EQ(pool.GetDefault()->Name(), "RootTimeline");

    Engine::Time::BeginFrame(0.25f);
    timer.Update();
    // 0.25 times 3: the forgotten reference still applies its scale, kept alive by the timer.
    EXPECT_FLOAT_EQ(timer.GetPolledTime(), 0.75f);
}

// One frame serves all scales, so DeltaTime must be worked out at the call and not stored when the
// frame begins. A negative scale is not clamped: -1 gives -0.5.
TEST(TimeReference, DeltaTimeIsFrameTimeTimesScale) {
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform);
    TimeReference reference("Slow");
    Engine::Time::BeginFrame(0.5f);
    const float scales[] = {1.0f, 0.0f, 0.25f, 3.0f, -1.0f};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        reference.SetTimeScale(scale);
        EXPECT_FLOAT_EQ(reference.DeltaTime(), 0.5f * scale);
    }
    Engine::Time::ResetClock();
}
