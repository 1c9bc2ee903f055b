/*
 * Runs pooled effects in a headless scene to check that TimedRecycle gives its SwarmItem back to
 * the pool once its countdown has elapsed on the chosen time reference. StartPool() builds the
 * effect template and the manager, Burst() activates an item and calls Begin(), and
 * FramesUntilRecycled() steps the scene until the item is inactive. A named reference has to be in
 * the TimeReferencePool before an effect looks it up, so SetUp() adds WorldTime ahead of any
 * scene.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Common.Components/Time/TimeReference.h"
#include "Common.Components/Time/TimeReferencePool.h"
#include "Common.Components/TimedRecycle.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/SceneObject.h"
#include "Swarm/SwarmItem.h"

#include <gmock/gmock.h>

#include <string>

using Common::TimedRecycle;
using Common::Time::TimeReference;
using Common::Time::TimeReferencePool;

namespace {

using ::testing::ElementsAre;

// A pool of effects that recycle themselves one second after Begin, at a frame time of 0.25 s.
class TimedRecycleTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Restore();
        // Has to follow Restore(), which empties the pool; the other way round, effects on
        // WorldTime would be left without a timer.
        worldTime = TimeReferencePool::GetInstance().Add("WorldTime");
        platform.SetFrameTime(0.25f);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        Restore();
    }
    // Lets one test run several table rows, each with a new runtime, pool and scale. The
    // framework's own TearDown() still follows the last SetUp(), so the calls stay paired.
    void FreshRuntime() {
        TearDown();
        SetUp();
    }
    // The pool and the default reference are process-wide.
    static void Restore() {
        TimeReferencePool::GetInstance().Reset();
        TimeReference::GetDefaultInstance()->SetTimeScale(1.0f);
    }

    void StartPool(std::string referenceName = "WorldTime") {
        // The name is captured by value because the function is kept in the template and may run
        // after this call has returned.
        effect = Engine::ObjectTemplate("Effect", [referenceName](Engine::SceneObject& root) {
            auto& item = root.AddComponent<SwarmItem>();
            auto& recycle = root.AddComponent<TimedRecycle>();
            // The item and the time must both be set: a missing item or a time not above zero is
            // logged as a fault at set-up.
            recycle.swarm = &item;
            recycle.timeBeforeRecycle = 1.0f;
            recycle.timeReferenceName = referenceName;
        });
        StartScene([&](Engine::Scene& scene) {
            pool = &scene.CreateObject("Pool").AddComponent<Common::SelfManagingSwarmItemManager>();
            PrefabItem config;
            // Points at the fixture's member, which must therefore stay alive and in place for as
            // long as the manager makes items from it.
            config.prefab = &effect;
            pool->itemPrefabs = {config};
        });
    }

    // Hands out an effect and starts its countdown, as the voter game does.
    TimedRecycle& Burst() {
        // Index 0 is the single entry that StartPool() puts in itemPrefabs.
        SwarmItem* item = pool->ActivateItem(0, false);
        EXPECT_NE(item, nullptr);
        auto* recycle = item->GetComponent<TimedRecycle>();
        recycle->Begin();
        return *recycle;
    }

    // Frames until the effect is back in the pool; -1 if it is not within the limit.
    int FramesUntilRecycled(const TimedRecycle& recycle, int limit = 20) {
        for (int frame = 1; frame <= limit; ++frame) {
            StepFrames(1);
            if (recycle.GetComponent<SwarmItem>()->State() == SwarmItem::STATE::Inactive) {
                return frame;
            }
        }
        return -1;
    }

    std::shared_ptr<TimeReference> worldTime;
    // Only a placeholder; StartPool() assigns the real template before the scene starts.
    Engine::ObjectTemplate effect{"", {}};
    Common::SelfManagingSwarmItemManager* pool = nullptr;
};

} // namespace

TEST_F(TimedRecycleTest, RecyclesAfterItsTimeOnItsTimeScale) {
    // At 0.25 s a frame, the 1 s countdown takes 4 frames at scale 1 and 8 at scale 0.5, where
    // each frame counts for 0.125 s. At scale 0 it makes no progress, and the search gives up with
    // -1 after its 20 frames.
    const struct {
        const char* label;
        std::string referenceName;
        float worldTimeScale;
        int frames;
    } cases[] = {
        {"world time", "WorldTime", 1.0f, 4},
        {"slowed world time", "WorldTime", 0.5f, 8},
        {"frozen world time", "WorldTime", 0.0f, -1},
        // An empty name means the default reference, which the world time scale does not touch.
        {"default reference", "", 0.5f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FreshRuntime();
        // Must come after FreshRuntime(), which replaces worldTime with a new reference at scale
        // 1.
        worldTime->SetTimeScale(c.worldTimeScale);
        StartPool(c.referenceName);
        TimedRecycle& recycle = Burst();
        EXPECT_EQ(FramesUntilRecycled(recycle), c.frames);
        if (c.frames > 0) {
            EXPECT_FALSE(recycle.IsTicking());
            EXPECT_EQ(pool->GetInactiveCount(0), 1);
        }
    }
}

TEST_F(TimedRecycleTest, StopCancelsAndBeginStartsOverFromZero) {
    StartPool();
    TimedRecycle& recycle = Burst();
    // 0.75 s of the 1 s, so one more frame would recycle the effect.
    StepFrames(3);
    recycle.Stop();
    EXPECT_FALSE(recycle.IsTicking());
    EXPECT_EQ(recycle.Timer()->GetPolledTime(), 0.0f);
    StepFrames(10);
    EXPECT_EQ(recycle.GetComponent<SwarmItem>()->State(), SwarmItem::STATE::Active);

    // Idle frames between Stop() and Begin() must not count: the full 4 frames are still needed
    // afterwards.
    StepFrames(3);
    recycle.Begin();
    EXPECT_EQ(FramesUntilRecycled(recycle), 4);
}

TEST_F(TimedRecycleTest, HandedOutAgainItWaitsForBegin) {
    StartPool();
    TimedRecycle& recycle = Burst();
    ASSERT_EQ(FramesUntilRecycled(recycle), 4);
    // The pool hands back the same item, so the reference taken from the first burst still names
    // the component under test.
    ASSERT_EQ(pool->ActivateItem(0, false), recycle.GetComponent<SwarmItem>());
    // Activation alone starts no countdown; nothing called Begin() this time, so 20 frames pass
    // without a recycle.
    EXPECT_EQ(FramesUntilRecycled(recycle), -1);
}

TEST_F(TimedRecycleTest, SetUpFaultsAreReported) {
    // Has to exist before StartScene(), as the component reports its faults while it is being set
    // up.
    LogCapture log;
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Loose").AddComponent<TimedRecycle>(); });
    // Missing item, then a time that is not above zero (the second line is the timer's own).
    EXPECT_THAT(
        log.Messages(Engine::LogType::Error),
        ElementsAre("AssertionError", "AssertionError", "The specified time must be greater than zero."));
}

TEST_F(TimedRecycleTest, UnknownTimeReferenceLeavesItWithoutTimer) {
    LogCapture log;
    StartPool("SlowMotion");
    // Burst() calls Begin() although there is no timer; that call must neither throw nor start
    // anything, and the item simply stays active.
    TimedRecycle& recycle = Burst();
    EXPECT_THAT(log.Messages(Engine::LogType::Exception),
                ElementsAre("Can't find TimeReference named \"name\""));
    EXPECT_EQ(recycle.Timer(), nullptr);
    EXPECT_EQ(FramesUntilRecycled(recycle), -1);
}
