/*
 * Steps scene frames and checks that FsmComponent hands them and its events on to the machine it
 * holds. SetUp leaves the component without a machine; Init creates one, after which states can be
 * added and StartState called, in that order. The probes write the calls they get into the shared
 * journal, which shows what ran in which frame.
 */
#include "Common.Components/Fsm/FsmComponent.h"
#include "HeadlessFixture.h"
#include "LogCapture.h"
#include "ProbeAction.h"

#include "CommonCore/CantBeNullException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Common::Fsm::FsmComponent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class FsmComponentTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([this](Engine::Scene&) {
            component = &Engine::CreateObject("Machine").AddComponent<FsmComponent>();
        });
    }

    // Filled in while the scene starts, so it can be used from the test body on.
    FsmComponent* component = nullptr;
    ProbeAction::Journal journal;
};

} // namespace

TEST_F(FsmComponentTest, BeforeInitFramesDoNothingAndBuildingIsRefused) {
    LogCapture log;
    StepFrames(2);
    component->SendEvent("Go");
    EXPECT_EQ(component->GetCurrentState(), nullptr);
    EXPECT_EQ(component->GetFsm(), nullptr);
    EXPECT_THROW(component->AddState("A"), Common::CantBeNullException);
    EXPECT_THROW(component->StartState("A"), Common::CantBeNullException);
    EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(FsmComponentTest, UpdatesItsMachineEveryFrameAndShowsTheLastStateName) {
    component->Init("Door");
    Common::Fsm::FsmState& open = component->AddState("Open");
    Common::Fsm::FsmState& closed = component->AddState("Closed");
    ProbeAction::AddTo(open, journal, "open");
    open.AddTransition("Close", closed);
    component->StartState("Open");
    EXPECT_EQ(component->GetFsm()->Name(), "Door");
    StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("open.enter", "open.update", "open.update"));
    EXPECT_EQ(component->CurrentStateName(), "Open");

    component->SendEvent("Close");
    StepFrames(1);
    EXPECT_EQ(component->GetCurrentState(), &closed);
    EXPECT_EQ(component->CurrentStateName(), "Closed");

    // With the machine stopped there is no current state, yet the name shown stays at the last one
    // through the next frame.
    component->GetFsm()->Stop();
    StepFrames(1);
    EXPECT_EQ(component->CurrentStateName(), "Closed");
}

// An action that re-initialises its own component's machine: the old machine, still inside its
// Update, lives until that returns (ASan would catch a use after free).
TEST_F(FsmComponentTest, InitFromAnActionOfTheMachineReplacesItSafely) {
    component->Init("First");
    Common::Fsm::FsmState& a = component->AddState("A");
    ProbeAction& first = ProbeAction::AddTo(a, journal, "a1");
    ProbeAction::AddTo(a, journal, "a2");
    // Runs in the middle of the update pass of First, so a2 still gets its update from the old
    // machine afterwards.
    first.onUpdate = [this] { component->Init("Second"); };
    component->StartState("A");
    StepFrames(1);
    EXPECT_EQ(component->GetFsm()->Name(), "Second");
    EXPECT_EQ(component->GetCurrentState(), nullptr);
    // Second has no states and was not started, so this frame adds nothing to the journal.
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("a1.enter", "a2.enter", "a1.update", "a2.update"));
}
