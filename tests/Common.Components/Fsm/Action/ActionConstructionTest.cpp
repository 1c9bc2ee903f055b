/*
 * Constructs timed actions directly on the fixture's Run state and checks which time reference
 * their constructors settle on. A table pairs each action type with a lambda that builds it from a
 * name, so one loop can put the same names to types whose constructors take different arguments.
 * The fixture's set-up must already have added REFERENCE to the pool, because the name is looked
 * up during construction.
 */
#include "ActionFixture.h"

#include "Common.Components/Fsm/Action/MoveAction.h"
#include "Common.Components/Fsm/Action/MoveAlongDirection.h"
#include "Common.Components/Fsm/Action/MoveAlongDirectionByPolledTime.h"
#include "Common.Components/Fsm/Action/MoveToTargetTransform.h"
#include "Common.Components/Fsm/Action/MoveUiRectByDuration.h"
#include "Common.Components/Fsm/Action/NonResettingTimedWait.h"
#include "Common.Components/Fsm/Action/RotateAction.h"
#include "Common.Components/Fsm/Action/RotateByEulerRotationSpeed.h"
#include "Common.Components/Fsm/Action/ScaleAction.h"
#include "Common.Components/Fsm/Action/SetImageColorByDuration.h"
#include "Common.Components/Fsm/Action/TimedFadeVolume.h"
#include "Common.Components/Fsm/Action/TimedWaitAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

using namespace Common::Fsm::Action;
using Common::Fsm::FsmState;
using Common::Time::TimeReference;
using Common::Time::TimeReferenceNotFoundError;

namespace {

using ActionConstructionTest = ActionFixture;

} // namespace

// A name the pool does not hold fails the construction with the pool's error; only the two waits read
// an empty name as the default reference.
TEST_F(ActionConstructionTest, ANamedTimeReferenceMustBeInThePool) {
    using Make = std::function<void(FsmState&, std::string_view)>;
    // Each lambda builds a temporary that is gone when the call returns, so a row tests the
    // constructor alone: the lambda neither adds the action to Run nor calls Init.
    const struct {
        const char* label;
        Make make;
        bool emptyMeansDefault;
    } cases[] = {
        {"MoveAction", [](FsmState& s, std::string_view n) { MoveAction(s, n); }, false},
        {"MoveUiRectByDuration", [](FsmState& s, std::string_view n) { MoveUiRectByDuration(s, n); }, false},
        {"MoveToTargetTransform", [](FsmState& s, std::string_view n) { MoveToTargetTransform(s, n); },
         false},
        {"ScaleAction", [](FsmState& s, std::string_view n) { ScaleAction(s, n); }, false},
        {"RotateAction", [](FsmState& s, std::string_view n) { RotateAction(s, n); }, false},
        {"SetImageColorByDuration", [](FsmState& s, std::string_view n) { SetImageColorByDuration(s, n); },
         false},
        {"TimedFadeVolume", [](FsmState& s, std::string_view n) { TimedFadeVolume(s, n); }, false},
        {"MoveAlongDirection", [](FsmState& s, std::string_view n) { MoveAlongDirection(s, n); }, false},
        {"MoveAlongDirectionByPolledTime",
         [](FsmState& s, std::string_view n) { MoveAlongDirectionByPolledTime(s, n); }, false},
        {"RotateByEulerRotationSpeed",
         [](FsmState& s, std::string_view n) { RotateByEulerRotationSpeed(s, n); }, false},
        {"TimedWaitAction", [](FsmState& s, std::string_view n) { TimedWaitAction(s, n, "Done"); }, true},
        {"NonResettingTimedWait",
         [](FsmState& s, std::string_view n) { NonResettingTimedWait(s, n, "Done"); }, true},
    };
    // The REFERENCE check shows that the throw for "Missing" comes from the name and not from a
    // constructor that refuses everything. The trace label tells which row failed, as the
    // expectations are shared by all rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(c.make(*run, "Missing"), TimeReferenceNotFoundError);
        EXPECT_NO_THROW(c.make(*run, REFERENCE));
        if (c.emptyMeansDefault) {
            EXPECT_NO_THROW(c.make(*run, ""));
        } else {
            EXPECT_THROW(c.make(*run, ""), TimeReferenceNotFoundError);
        }
    }
}

// The temporary action lives until the whole comparison is done, so its timer can still be read
// there. The last check uses the named form, to show that a given name takes the place of the
// default.
TEST_F(ActionConstructionTest, TheFormsWithoutANameRunOnTheDefaultReference) {
    const auto& root = TimeReference::GetDefaultInstance();
    EXPECT_EQ(MoveAction(*run).GetTimer().TimeReference(), root);
    EXPECT_EQ(RotateAction(*run).GetTimer().TimeReference(), root);
    EXPECT_EQ(MoveAction(*run, REFERENCE).GetTimer().TimeReference(), reference);
}
