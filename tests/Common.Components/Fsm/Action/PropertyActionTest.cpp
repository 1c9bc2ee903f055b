/*
 * Puts a family of timed actions, each driving one property from a start to an end, through the
 * same timing checks. A table of cases hides what differs between them: how to add the action, how
 * to read its property at a given ratio, and how to spoil that property. Each shared test adds an
 * action to Run, starts the machine, steps frames by hand and compares the property and the
 * current state. The tests at the end leave the table and cover what belongs to single actions,
 * such as local space, a moving target, late set-up and a missing target.
 */
#include "ActionFixture.h"
#include "LogCapture.h"

#include "Common.Components/Fsm/Action/MoveAction.h"
#include "Common.Components/Fsm/Action/MoveToTargetTransform.h"
#include "Common.Components/Fsm/Action/MoveUiRectByDuration.h"
#include "Common.Components/Fsm/Action/RotateAction.h"
#include "Common.Components/Fsm/Action/ScaleAction.h"
#include "Common.Components/Fsm/Action/SetImageColorByDuration.h"
#include "Common.Components/Fsm/Action/TimedFadeVolume.h"
#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "CommonCore/Vector3Extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

using namespace Common::Fsm::Action;
using Common::Fsm::FsmState;
using Engine::Color;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The case functions take a PropertyActionTest and not an ActionFixture, because a derived class
// may reach protected members of its base only through its own type.
class PropertyActionTest : public ActionFixture {
protected:
    // One action of the family, seen through the property it writes.
    struct Case {
        const char* name;
        // Adds the action to Run, from its start to its end; with endsMeet, to an end that differs from
        // the start by the least amount the action's own test can tell apart (or not).
        std::function<void(PropertyActionTest&, float duration, std::string_view event, bool endsMeet)> add;
        // Expects the property at the given part of the way from start to end, within the tolerance.
        std::function<void(PropertyActionTest&, float ratio, float tolerance)> expectAt;
        // Puts the property somewhere else, to see that the action writes it again.
        std::function<void(PropertyActionTest&)> disturb;
        // True where the action compares start and end on enter and treats the pair chosen by
        // endsMeet as already there. Where it is false, the action must run its whole duration
        // even for that pair.
        bool endsMeetFinishOnEnter;
        // False only for the volume fade, which needs one frame before it notices that a zero
        // duration is over.
        bool zeroDurationFinishesOnEnter;
    };

    static std::vector<Case> Cases();

    // Runs the body once per case, on a fresh machine state and fresh property values.
    void ForEachCase(const std::function<void(const Case&)>& body) {
        // The table is built anew for each call and lives until the loop ends, so the reference
        // handed to the body stays valid. A failed ASSERT in the body returns from that body only,
        // and the loop goes on with the next case.
        for (const Case& c : Cases()) {
            SCOPED_TRACE(c.name);
            ResetScene();
            body(c);
        }
    }

    // Puts every property at the start value that the cases use, so that a check at ratio 0 holds
    // before any frame has run. It must come before an action is added, since the new machine
    // replaces the old one together with its actions, and run and end then point into the new one.
    void ResetScene() {
        NewMachine();
        Engine::Transform& t = mover->GetTransform();
        t.SetPosition({});
        t.SetRotation({});
        t.SetLocalScale({1, 1, 1});
        // Both the endsMeet form of MoveToTargetTransform and the moving target test shift the
        // goal, while the cases count on a distance of 8.
        goal->GetTransform().SetPosition({8, 0, 0});
        rect->anchoredPosition = {};
        image->color = {};
        audio->volume = 0.0f;
        // The reference is shared by all cases, so a scale set in one body would otherwise slow
        // the next.
        reference->SetTimeScale(1.0f);
    }

    static constexpr float NEAR = 0.00005f; // closer than the framework's tolerance of 0.0001
};

// The lambdas outlive this function inside the returned table, so they capture the local rotations
// and colours by value. They read run, mover and the other members through f when called, and so
// find the current machine and not the one that stood when the table was built.
std::vector<PropertyActionTest::Case> PropertyActionTest::Cases() {
    const Quaternion turned = Quaternion::FromEuler({0, 0, 90});
    // A turn of 0.01 degrees gives a z part of about 0.000087. That is under the tolerance of
    // 0.0001 but not zero, so it tells an exact comparison from a tolerant one.
    const Quaternion barelyTurned = Quaternion::FromEuler({0, 0, 0.01f});
    const Color startColor{0, 0, 0, 0};
    const Color endColor{1, 0.5f, 0.25f, 1};
    return {
        {"MoveAction",
         [](PropertyActionTest& f, float d, std::string_view e, bool meet) {
             f.run->AddAction(std::make_unique<MoveAction>(*f.run, REFERENCE))
                 .Init(f.mover->GetTransform(), {0, 0, 0}, meet ? Vector3{NEAR, 0, 0} : Vector3{8, 0, 0}, d,
                       e);
         },
         [](PropertyActionTest& f, float r, float tol) {
             EXPECT_NEAR(f.mover->GetTransform().Position().x, 8 * r, tol);
         },
         [](PropertyActionTest& f) {
             f.mover->GetTransform().SetPosition({-5, -5, 0});
         },
         true, true},
        {"MoveUiRectByDuration",
         [](PropertyActionTest& f, float d, std::string_view e, bool meet) {
             // The nearly equal ends differ in y only here, and in z only for the scale, so the
             // comparison is tried on more than the x component.
             f.run->AddAction(std::make_unique<MoveUiRectByDuration>(*f.run, REFERENCE))
                 .Init(f.rect, {0, 0}, meet ? Vector2{0, NEAR} : Vector2{8, 4}, d, e);
         },
         [](PropertyActionTest& f, float r, float tol) {
             EXPECT_NEAR(f.rect->anchoredPosition.x, 8 * r, tol);
             EXPECT_NEAR(f.rect->anchoredPosition.y, 4 * r, tol);
         },
         [](PropertyActionTest& f) {
             f.rect->anchoredPosition = {-5, -5};
         },
         true, true},
        {"MoveToTargetTransform",
         [](PropertyActionTest& f, float d, std::string_view e, bool meet) {
             // Init takes a target and no end position, so the ends are brought together by moving
             // the goal itself.
             if (meet) {
                 f.goal->GetTransform().SetPosition({NEAR, 0, 0});
             }
             f.run->AddAction(std::make_unique<MoveToTargetTransform>(*f.run, REFERENCE))
                 .Init(f.mover->GetTransform(), f.goal->GetTransform(), d, e);
         },
         [](PropertyActionTest& f, float r, float tol) {
             EXPECT_NEAR(f.mover->GetTransform().Position().x, 8 * r, tol);
         },
         [](PropertyActionTest& f) {
             f.mover->GetTransform().SetPosition({-5, -5, 0});
         },
         true, true},
        {"ScaleAction",
         [](PropertyActionTest& f, float d, std::string_view e, bool meet) {
             f.run->AddAction(std::make_unique<ScaleAction>(*f.run, REFERENCE))
                 .Init(f.mover->GetTransform(), {1, 1, 1}, meet ? Vector3{1, 1, 1 + NEAR} : Vector3{3, 1, 1},
                       d, e);
         },
         [](PropertyActionTest& f, float r, float tol) {
             // The scale runs from 1 to 3, so halfway it is 1 + 2 * 0.5 = 2.
             EXPECT_NEAR(f.mover->GetTransform().LocalScale().x, 1 + 2 * r, tol);
         },
         [](PropertyActionTest& f) {
             f.mover->GetTransform().SetLocalScale({7, 7, 7});
         },
         true, true},
        {"RotateAction",
         [turned, barelyTurned](PropertyActionTest& f, float d, std::string_view e, bool meet) {
             f.run->AddAction(std::make_unique<RotateAction>(*f.run, REFERENCE))
                 .Init(f.mover->GetTransform(), Quaternion::Identity(), meet ? barelyTurned : turned, d, e);
         },
         [turned](PropertyActionTest& f, float r, float tol) {
             // The end is written as given, not as an interpolation's normalised result.
             const Quaternion expected =
                 r >= 1.0f ? turned : Quaternion::Nlerp(Quaternion::Identity(), turned, r);
             // Both ends turn about z alone, so z and w describe the whole rotation. Halfway to 90
             // degrees they are about 0.383 and 0.924.
             const Quaternion actual = f.mover->GetTransform().Rotation();
             EXPECT_NEAR(actual.z, expected.z, tol);
             EXPECT_NEAR(actual.w, expected.w, tol);
         },
         [](PropertyActionTest& f) {
             f.mover->GetTransform().SetRotation(Quaternion::FromEuler({45, 0, 0}));
         },
         false, true},
        {"SetImageColorByDuration",
         [startColor, endColor](PropertyActionTest& f, float d, std::string_view e, bool meet) {
             // The ends are identical here, not just close, and the action is still expected to
             // take its full duration.
             f.run->AddAction(std::make_unique<SetImageColorByDuration>(*f.run, REFERENCE))
                 .Init(f.image, startColor, meet ? startColor : endColor, d, e);
         },
         [endColor](PropertyActionTest& f, float r, float tol) {
             EXPECT_NEAR(f.image->color.r, endColor.r * r, tol);
             EXPECT_NEAR(f.image->color.g, endColor.g * r, tol);
             EXPECT_NEAR(f.image->color.b, endColor.b * r, tol);
             EXPECT_NEAR(f.image->color.a, endColor.a * r, tol);
         },
         [](PropertyActionTest& f) {
             f.image->color = {0.3f, 0.3f, 0.3f, 0.3f};
         },
         false, true},
        {"TimedFadeVolume",
         [](PropertyActionTest& f, float d, std::string_view e, bool meet) {
             f.run->AddAction(std::make_unique<TimedFadeVolume>(*f.run, REFERENCE))
                 .Init(f.audio, 0, meet ? 0 : 1, d, e);
         },
         [](PropertyActionTest& f, float r, float tol) { EXPECT_NEAR(f.audio->volume, r, tol); },
         [](PropertyActionTest& f) { f.audio->volume = 0.3f; }, false, false},
    };
}

} // namespace

// The first frame after the enter already counts, the ratio follows the reference's scale, and the
// finishing frame writes the exact end and sends the event.
TEST_F(PropertyActionTest, RunsItsDurationOnItsTimeReferenceFromTheFirstFrame) {
    // At half scale a frame of 0.25 adds 0.125 to the ratio, so MoveAction stands at x = 1 after
    // the first frame and x = 7 after the seventh. These fractions are exact in binary, so the
    // eighth frame reaches 1 without rounding. A tolerance of 0 asks for the exact value.
    ForEachCase([&](const Case& c) {
        reference->SetTimeScale(0.5f);
        c.add(*this, 1.0f, "Done", false);
        fsm->Start("Run");
        c.expectAt(*this, 0.0f, 0.0f);
        for (int frame = 1; frame < 8; ++frame) {
            Frame(0.25f);
            c.expectAt(*this, frame * 0.125f, 0.0001f);
            ASSERT_EQ(Current(), "Run") << "frame " << frame;
        }
        Frame(0.25f);
        c.expectAt(*this, 1.0f, 0.0f);
        EXPECT_EQ(Current(), "End");
    });
}

// The frames add up to 0.4, 0.8 and 1.2 of a duration of 1. Without a limit on the ratio the third
// would carry MoveAction to x = 9.6 instead of 8.
TEST_F(PropertyActionTest, AFrameThatOvershootsLandsExactlyOnTheEnd) {
    ForEachCase([&](const Case& c) {
        c.add(*this, 1.0f, "Done", false);
        fsm->Start("Run");
        Frame(0.4f);
        Frame(0.4f);
        c.expectAt(*this, 0.8f, 0.0001f);
        Frame(0.4f);
        c.expectAt(*this, 1.0f, 0.0f);
        EXPECT_EQ(Current(), "End");
    });
}

// A zero duration finishes during the enter pass (a fade on its first frame), and the frames after
// keep writing the end rather than taking up an old timing.
TEST_F(PropertyActionTest, AZeroDurationFinishesAtOnceAndStaysFinished) {
    ForEachCase([&](const Case& c) {
        c.add(*this, 0.0f, "Done", false);
        fsm->Start("Run");
        EXPECT_EQ(Current(), c.zeroDurationFinishesOnEnter ? "End" : "Run");
        Frame(0.1f);
        EXPECT_EQ(Current(), "End");

        // The first half left the machine in End. The second needs a fresh one whose action sends
        // no event, so that Run stays current and the later frames still reach the action.
        ResetScene();
        c.add(*this, 0.0f, "", false);
        fsm->Start("Run");
        c.expectAt(*this, c.zeroDurationFinishesOnEnter ? 1.0f : 0.0f, 0.0f);
        for (int frame = 0; frame < 2; ++frame) {
            // Without this the property would still hold the end from before, and the check could
            // not tell a new write from none.
            c.disturb(*this);
            Frame(0.1f);
            c.expectAt(*this, 1.0f, 0.0f);
        }
    });
}

// Each action's own test of "already there": tolerant for positions and scales, exact for rotations,
// none for colours and volumes.
TEST_F(PropertyActionTest, EndsThatMeetFinishOnEnterOnlyWhereTheActionTestsForIt) {
    ForEachCase([&](const Case& c) {
        c.add(*this, 1.0f, "Done", true);
        fsm->Start("Run");
        if (c.endsMeetFinishOnEnter) {
            EXPECT_EQ(Current(), "End");
            // Leaves the body for this case only; the remaining cases still run.
            return;
        }
        // Three frames of 0.25 make 0.75, so the state must hold; the fourth completes the
        // duration of 1.
        for (int frame = 1; frame < 4; ++frame) {
            Frame(0.25f);
            ASSERT_EQ(Current(), "Run") << "frame " << frame;
        }
        Frame(0.25f);
        EXPECT_EQ(Current(), "End");
    });
}

TEST_F(PropertyActionTest, WithoutAFinishEventTheEndIsReachedSilentlyAndKeptWhileTheStateLasts) {
    ForEachCase([&](const Case& c) {
        // The capture is made anew for each case, so an entry logged by one action cannot fail
        // another.
        LogCapture log;
        c.add(*this, 1.0f, "", false);
        fsm->Start("Run");
        Frame(0.5f);
        Frame(0.5f);
        c.expectAt(*this, 1.0f, 0.0f);
        c.disturb(*this);
        Frame(0.5f);
        c.expectAt(*this, 1.0f, 0.0f);
        EXPECT_EQ(Current(), "Run");
        EXPECT_THAT(log.Entries(), testing::IsEmpty());
    });
}

TEST_F(PropertyActionTest, LeavingTheStateEarlyLeavesThePropertyWhereItIs) {
    ForEachCase([&](const Case& c) {
        c.add(*this, 1.0f, "Done", false);
        fsm->Start("Run");
        Frame(0.25f);
        Frame(0.25f);
        fsm->SendEvent("Leave");
        // If the action were still updated after the exit, this frame would take the ratio from
        // 0.5 to 0.75, and MoveAction from x = 4 to x = 6.
        Frame(0.25f);
        c.expectAt(*this, 0.5f, 0.0001f);
    });
}

// Time spent in an earlier visit does not count: the whole duration runs again.
TEST_F(PropertyActionTest, EveryEnterStartsTheTimingOver) {
    ForEachCase([&](const Case& c) {
        c.add(*this, 1.0f, "Done", false);
        // The fixture gives End no transitions, so the way back to Run is added here.
        end->AddTransition("Again", *run);
        fsm->Start("Run");
        Frame(0.5f);
        fsm->SendEvent("Leave");
        fsm->SendEvent("Again");
        // If the 0.5 from the first visit still counted, the second of these frames would already
        // finish the move.
        for (int frame = 1; frame < 4; ++frame) {
            Frame(0.25f);
            ASSERT_EQ(Current(), "Run") << "frame " << frame;
        }
        Frame(0.25f);
        EXPECT_EQ(Current(), "End");
    });
}

// The parent stands at x = 100, so a local end of 4 is 104 in the world. Written as a world
// position, the same end would leave the local x at -96.
TEST_F(PropertyActionTest, MoveActionInItsOwnSpaceMovesTheLocalPosition) {
    Engine::SceneObject& parent = runtime->CreateObject("Parent");
    parent.GetTransform().SetPosition({100, 0, 0});
    mover->GetTransform().SetParent(&parent.GetTransform(), false);
    run->AddAction(std::make_unique<MoveAction>(*run))
        .Init(mover->GetTransform(), {0, 0, 0}, {4, 0, 0}, 1.0f, "Done", Engine::Space::Self);
    fsm->Start("Run");
    Frame(0.5f);
    EXPECT_NEAR(mover->GetTransform().LocalPosition().x, 2.0f, 0.0001f);
    Frame(0.5f);
    EXPECT_EQ(mover->GetTransform().LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(mover->GetTransform().Position(), Vector3(104, 0, 0));
}

TEST_F(PropertyActionTest, MoveToTargetTransformFollowsATargetThatMoves) {
    for (const Engine::Space space : {Engine::Space::World, Engine::Space::Self}) {
        SCOPED_TRACE(space == Engine::Space::World ? "world" : "self");
        ResetScene();
        // In its own space the agent moves under a parent that is offset and scaled, and still lands on
        // the target.
        Engine::SceneObject& parent = runtime->CreateObject("Parent");
        parent.GetTransform().SetPosition({-10, 0, 0});
        parent.GetTransform().SetLocalScale({2, 2, 2});
        mover->GetTransform().SetParent(&parent.GetTransform(), true);
        mover->GetTransform().SetPosition({0, 0, 0});

        // In Self space the parent's offset of -10 and scale of 2 turn the world path from 0 to 8
        // into a local one from 5 to 9. Its middle, 7, is -10 + 2 * 7 = 4 in the world, so both
        // spaces share the expectations below.
        run->AddAction(std::make_unique<MoveToTargetTransform>(*run, REFERENCE))
            .Init(mover->GetTransform(), goal->GetTransform(), 1.0f, "Done", space);
        fsm->Start("Run");
        Frame(0.5f);
        EXPECT_NEAR(mover->GetTransform().Position().x, 4.0f, 0.0001f);
        // The ratio is applied from the original start to where the target is now: at 0.75 that
        // gives 8 * 0.75 = 6 and 6 * 0.75 = 4.5. Stepping on from the last position by half of
        // what remained would give y = 3.
        goal->GetTransform().SetPosition({8, 6, 0});
        Frame(0.25f);
        EXPECT_NEAR(mover->GetTransform().Position().x, 6.0f, 0.0001f);
        EXPECT_NEAR(mover->GetTransform().Position().y, 4.5f, 0.0001f);
        Frame(0.25f);
        EXPECT_TRUE(Common::Vector3Extensions::TolerantEquals(mover->GetTransform().Position(), {8, 6, 0}));
        EXPECT_EQ(Current(), "End");

        // ResetScene does not undo parenting, and mover is needed for the next pass, so it is
        // detached before its parent is destroyed.
        mover->GetTransform().SetParent(nullptr, true);
        runtime->Destroy(parent);
    }
}

// The customer's walk: an enter routine standing before the move sets it up from values known only
// when the state is entered.
TEST_F(PropertyActionTest, AnEnterRoutineBeforeTheMoveConfiguresItAsTheStateIsEntered) {
    struct Walker {
        MoveAction* move = nullptr;
        Engine::Transform* body = nullptr;
        Vector3 destination;
        void SetUpMove(FsmState&) {
            const Vector3 from = body->Position();
            // Dividing the distance by 4 gives a speed of 4 units per second: the 8 units walked
            // here take 2 seconds, so the first frame of 1 second ends at y = 4.
            move->Init(*body, from, destination, Vector3::Distance(from, destination) / 4.0f, "Done");
        }
    } walker;
    walker.body = &mover->GetTransform();
    run->AddAction(std::make_unique<Common::Fsm::FsmDelegateAction>(
        *run, Common::Fsm::FsmActionRoutine::Bind<&Walker::SetUpMove>(&walker)));
    // The move can be filled in after the routine is bound, because the routine reads it only when
    // Run is entered. It must be set before Start, and walker must stay in place while the machine
    // runs.
    walker.move = &run->AddAction(std::make_unique<MoveAction>(*run));

    mover->GetTransform().SetPosition({2, 0, 0});
    walker.destination = {2, 8, 0};
    fsm->Start("Run");
    Frame(1.0f);
    EXPECT_EQ(mover->GetTransform().Position(), Vector3(2, 4, 0));
    Frame(1.0f);
    EXPECT_EQ(Current(), "End");
    EXPECT_EQ(mover->GetTransform().Position(), Vector3(2, 8, 0));
}

// A target that is missing (never given, or destroyed while the action runs) is not written, but the
// action still times out and sends its event, so the machine does not stall.
TEST_F(PropertyActionTest, AMissingTargetStillFinishesOnTime) {
    {
        LogCapture log;
        run->AddAction(std::make_unique<MoveUiRectByDuration>(*run, REFERENCE))
            .Init(nullptr, {0, 0}, {1, 1}, 1.0f, "Done");
        // Checked before the start, so the one error is known to come from Init being given no
        // target, not from a later frame.
        EXPECT_THAT(log.Messages(Engine::LogType::Error), testing::ElementsAre("AssertionError"));
        fsm->Start("Run");
        Frame(1.0f);
        EXPECT_EQ(Current(), "End");
    }
    ResetScene();
    Engine::SceneObject& doomed = runtime->CreateObject("Doomed");
    run->AddAction(std::make_unique<MoveAction>(*run))
        .Init(doomed.GetTransform(), {0, 0, 0}, {1, 0, 0}, 1.0f, "Done");
    fsm->Start("Run");
    Frame(0.5f);
    // Half of the duration has run by now; the next frame must complete it on the timer alone,
    // with no transform left to move.
    runtime->Destroy(doomed);
    Frame(0.5f);
    EXPECT_EQ(Current(), "End");
}
