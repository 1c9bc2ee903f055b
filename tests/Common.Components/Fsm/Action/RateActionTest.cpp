#include "ActionFixture.h"
#include "LogCapture.h"

#include "Common.Components/Fsm/Action/MoveAlongDirection.h"
#include "Common.Components/Fsm/Action/MoveAlongDirectionByPolledTime.h"
#include "Common.Components/Fsm/Action/RotateByEulerRotationSpeed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Common::Fsm::Action;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

using RateActionTest = ActionFixture;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.0001f);
    EXPECT_NEAR(actual.y, expected.y, 0.0001f);
    EXPECT_NEAR(actual.z, expected.z, 0.0001f);
}

} // namespace

// A direction that is not of unit length is normalised on enter, so the speed is the given one.
TEST_F(RateActionTest, MoveAlongDirectionMovesAtItsSpeedOnItsTimeReferenceAndNeverFinishes) {
    auto& move = run->AddAction(std::make_unique<MoveAlongDirection>(*run, REFERENCE));
    move.Init(mover->GetTransform(), {0, 2, 0}, 3.0f);
    mover->GetTransform().SetPosition({1, 0, 0});
    reference->SetTimeScale(0.5f);
    fsm->Start("Run");
    EXPECT_EQ(move.GetDirection(), Vector3(0, 1, 0));
    for (int i = 0; i < 4; ++i) {
        Frame(0.5f);
    }
    ExpectNear(mover->GetTransform().Position(), {1, 3, 0});
    EXPECT_EQ(Current(), "Run");
}

TEST_F(RateActionTest, MoveAlongDirectionByPolledTimeIsPlacedFromItsStartByTheTimeInTheState) {
    auto& move = run->AddAction(std::make_unique<MoveAlongDirectionByPolledTime>(*run, REFERENCE));
    move.Init(mover->GetTransform(), {4, 0, 0}, 2.0f);
    move.SetStartPosition({0, 5, 0});
    end->AddTransition("Again", *run);
    fsm->Start("Run");
    Frame(0.5f);
    Frame(0.5f);
    ExpectNear(mover->GetTransform().Position(), {2, 5, 0});
    // A new visit starts from the start position again.
    fsm->SendEvent("Leave");
    fsm->SendEvent("Again");
    Frame(0.25f);
    EXPECT_FLOAT_EQ(move.GetPolledTime(), 0.25f);
    ExpectNear(mover->GetTransform().Position(), {0.5f, 5, 0});
}

// A zero direction is a set-up fault: logged on every enter, and the actor is not moved off its path.
TEST_F(RateActionTest, AZeroDirectionIsReportedAndGoesNowhere) {
    const struct {
        const char* label;
        bool byPolledTime;
    } cases[] = {{"MoveAlongDirection", false}, {"MoveAlongDirectionByPolledTime", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        NewMachine();
        mover->GetTransform().SetPosition({1, 1, 0});
        if (c.byPolledTime) {
            auto& move = run->AddAction(std::make_unique<MoveAlongDirectionByPolledTime>(*run, REFERENCE));
            move.Init(mover->GetTransform(), {}, 5.0f);
            move.SetStartPosition({1, 1, 0});
        } else {
            run->AddAction(std::make_unique<MoveAlongDirection>(*run, REFERENCE))
                .Init(mover->GetTransform(), {}, 5.0f);
        }
        fsm->Start("Run");
        Frame(0.5f);
        EXPECT_THAT(log.Messages(Engine::LogType::Error), testing::ElementsAre("AssertionError"));
        EXPECT_EQ(mover->GetTransform().Position(), Vector3(1, 1, 0));
    }
}

// Turning about its own x axis after a quarter turn about y is the world rotation y then x.
TEST_F(RateActionTest, RotateByEulerRotationSpeedTurnsAboutTheObjectsOwnAxes) {
    const Quaternion start = Quaternion::FromEuler({0, 90, 0});
    mover->GetTransform().SetRotation(start);
    run->AddAction(std::make_unique<RotateByEulerRotationSpeed>(*run, REFERENCE))
        .Init(mover->GetTransform(), {90, 0, 0});
    fsm->Start("Run");
    for (int i = 0; i < 4; ++i) {
        Frame(0.25f);
    }
    const Quaternion expected = start * Quaternion::FromEuler({90, 0, 0});
    EXPECT_LT(Quaternion::Angle(mover->GetTransform().Rotation(), expected), 0.01f);
    EXPECT_EQ(Current(), "Run");
}
