/*
 * Drives the two timed wait actions through a small state machine, one frame at a time, and checks
 * when their event leads from Run to End. A test adds an action to run, gives it a duration with
 * Init, starts the machine and steps it with Frame; the outcome shows in the current state, the
 * ratio or the log. The two kinds differ in whether counted time survives leaving the state and in
 * what they do once the wait is over.
 */
#include "ActionFixture.h"
#include "LogCapture.h"

#include "Common.Components/Fsm/Action/NonResettingTimedWait.h"
#include "Common.Components/Fsm/Action/TimedWaitAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using Common::Fsm::Action::NonResettingTimedWait;
using Common::Fsm::Action::TimedWaitAction;

namespace {

const std::string EMPTY_EVENT{Common::Fsm::Fsm::EMPTY_EVENT_MESSAGE};

using WaitActionTest = ActionFixture;

} // namespace

TEST_F(WaitActionTest, TimedWaitSendsItsEventOnceTheWaitIsOver) {
    auto& wait = run->AddAction(std::make_unique<TimedWaitAction>(*run, REFERENCE, "Done"));
    wait.Init(1.0f);
    // At half speed a frame of 1.0 adds only 0.5 to the wait, so the 1 s wait needs two such
    // frames: 0.5 after the first, 1.0 after the second.
    reference->SetTimeScale(0.5f);
    fsm->Start("Run");
    Frame(1.0f);
    EXPECT_FLOAT_EQ(wait.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(wait.GetRatio(), 0.5f);
    EXPECT_EQ(Current(), "Run");
    Frame(1.0f);
    EXPECT_EQ(Current(), "End");
    EXPECT_FLOAT_EQ(wait.GetRatio(), 1.0f);
}

TEST_F(WaitActionTest, AWaitOfZeroOrLessFinishesDuringTheEnterPass) {
    const struct {
        const char* label;
        float waitTime;
        bool nonResetting;
    } cases[] = {
        {"zero", 0.0f, false},
        {"negative", -1.0f, false},
        {"within tolerance above zero", 0.00005f, false},
        {"non-resetting, zero", 0.0f, true},
        {"non-resetting, negative", -1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs its own machine, because the one before it has already reached End and
        // still holds its wait.
        NewMachine();
        if (c.nonResetting) {
            run->AddAction(std::make_unique<NonResettingTimedWait>(*run, "", "Done")).Init(c.waitTime);
        } else {
            run->AddAction(std::make_unique<TimedWaitAction>(*run, "", "Done")).Init(c.waitTime);
        }
        fsm->Start("Run");
        EXPECT_EQ(Current(), "End");
    }
}

// Leave after 1.5 s of a 2 s wait and come back: only the non-resetting wait remembers the 1.5 s.
TEST_F(WaitActionTest, OnlyTheNonResettingWaitCountsTimeFromEarlierVisits) {
    const struct {
        const char* label;
        bool nonResetting;
        // Eight frames make up the full 2 s again; two make the 0.5 s left over from 2 - 1.5.
        int framesAfterReturn; // of 0.25 s
    } cases[] = {
        {"TimedWaitAction", false, 8},
        {"NonResettingTimedWait", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        NewMachine();
        end->AddTransition("Again", *run);
        if (c.nonResetting) {
            run->AddAction(std::make_unique<NonResettingTimedWait>(*run, REFERENCE, "Done")).Init(2.0f);
        } else {
            run->AddAction(std::make_unique<TimedWaitAction>(*run, REFERENCE, "Done")).Init(2.0f);
        }
        fsm->Start("Run");
        for (int i = 0; i < 6; ++i) {
            Frame(0.25f);
        }
        fsm->SendEvent("Leave");
        fsm->SendEvent("Again");
        // Stops one frame short, so a wait that ends early fails here and one that ends late fails
        // at the check after the loop.
        for (int frame = 1; frame < c.framesAfterReturn; ++frame) {
            Frame(0.25f);
            ASSERT_EQ(Current(), "Run") << "frame " << frame;
        }
        Frame(0.25f);
        EXPECT_EQ(Current(), "End");
    }
}

TEST_F(WaitActionTest, ATimedWaitWithoutEventFinishesSilently) {
    LogCapture log;
    run->AddAction(std::make_unique<TimedWaitAction>(*run, "", "")).Init(0.5f);
    fsm->Start("Run");
    Frame(0.5f);
    // A further frame past the end would show an event that is sent late or repeatedly.
    Frame(0.5f);
    EXPECT_EQ(Current(), "Run");
    EXPECT_THAT(log.Entries(), testing::IsEmpty());
}

// Its event is always sent, even an empty one, and then again every frame while the state lasts: each
// send of the empty event is one line of the machine's empty-event error.
TEST_F(WaitActionTest, ANonResettingWaitSendsItsEventEveryFrameOnceOver) {
    LogCapture log;
    run->AddAction(std::make_unique<NonResettingTimedWait>(*run, "", "")).Init(0.5f);
    fsm->Start("Run");
    Frame(0.25f);
    EXPECT_EQ(log.Count(Engine::LogType::Error, EMPTY_EVENT), 0);
    Frame(0.25f);
    EXPECT_EQ(log.Count(Engine::LogType::Error, EMPTY_EVENT), 1);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(log.Count(Engine::LogType::Error, EMPTY_EVENT), 3);
}

TEST_F(WaitActionTest, InitStartsANonResettingWaitOver) {
    auto& wait = run->AddAction(std::make_unique<NonResettingTimedWait>(*run, REFERENCE, "Done"));
    wait.Init(1.0f);
    fsm->Start("Run");
    Frame(0.75f);
    // Drops the 0.75 s already counted. Without that, the next 0.75 s would pass the 1 s mark and
    // Run would be left too early.
    wait.Init(1.0f);
    EXPECT_EQ(wait.GetRatio(), 0.0f);
    Frame(0.75f);
    EXPECT_EQ(Current(), "Run");
    Frame(0.25f);
    EXPECT_EQ(Current(), "End");
}
