/*
 * Drives state machines through events, frames, starts and stops and compares the calls their
 * actions receive, in order, with an expected list. Probe actions write "name.enter",
 * "name.update" and "name.exit" to a shared journal and can run a callback from within a call,
 * which is how a change of state in the middle of a pass is tried. A machine works in one of two
 * modes: immediate, where SendEvent changes the state before it returns, and deferred, where the
 * change waits for the next Update. Tests often clear the journal after the set-up, so that only
 * the calls of interest are compared.
 */
#include "Common.Components/Fsm/Fsm.h"
#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "Common.Components/Fsm/StateChangeOnExitError.h"
#include "Common.Components/Fsm/StateNotFoundError.h"
#include "LogCapture.h"
#include "ProbeAction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Common::Fsm::Fsm;
using Common::Fsm::FsmState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Compared with the whole text of the error, so a change of its wording has to be made here too.
constexpr const char* EXIT_CHANGE_MESSAGE = "State cannot be changed on exit of the specified state.";

// A machine with states A (actions a1, a2) and B (actions b1, b2), event "Go" leading A → B and
// "Back" leading B → A.
class FsmTest : public testing::Test {
protected:
    // The actions of a state run in the order they are added here, which the expected journals
    // rely on.
    explicit FsmTest(bool deferred = false) : fsm("Machine", deferred) {
        a = &fsm.AddState("A");
        b = &fsm.AddState("B");
        a1 = &ProbeAction::AddTo(*a, journal, "a1");
        a2 = &ProbeAction::AddTo(*a, journal, "a2");
        b1 = &ProbeAction::AddTo(*b, journal, "b1");
        b2 = &ProbeAction::AddTo(*b, journal, "b2");
        a->AddTransition("Go", *b);
        b->AddTransition("Back", *a);
    }

    std::string Current() const {
        return fsm.GetCurrentState() ? fsm.GetCurrentState()->GetName() : "<none>";
    }

    // Declared before the machine, so it is destroyed after the machine and the actions that write
    // to it.
    ProbeAction::Journal journal;
    Fsm fsm;
    FsmState* a;
    FsmState* b;
    ProbeAction* a1;
    ProbeAction* a2;
    ProbeAction* b1;
    ProbeAction* b2;
};

// The same machine with changes of state put off to the next Update.
class DeferredFsmTest : public FsmTest {
protected:
    DeferredFsmTest() : FsmTest(true) {}
};

// Cases that hold in both modes; the parameter is delayTransitionToNextFrame.
class FsmEitherModeTest : public testing::TestWithParam<bool> {
protected:
    ProbeAction::Journal journal;
};

} // namespace

TEST_F(FsmTest, EventsBeforeStartChangeNothingButAnEmptyIdIsStillReported) {
    LogCapture log;
    // With no current state there is nowhere to look the event up, so it is dropped without a log
    // entry, as is the Update.
    fsm.SendEvent("Go");
    fsm.Update();
    EXPECT_EQ(fsm.GetCurrentState(), nullptr);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(log.Entries(), IsEmpty());

    fsm.SendEvent("");
    EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre(Fsm::EMPTY_EVENT_MESSAGE));
}

TEST_F(FsmTest, StartEntersEveryActionInOrderAndUpdateRunsThemEachFrame) {
    fsm.Start("A");
    fsm.Update();
    fsm.Update();
    // Start runs the enter pass alone; the first update calls come from the first Update.
    EXPECT_THAT(journal,
                ElementsAre("a1.enter", "a2.enter", "a1.update", "a2.update", "a1.update", "a2.update"));
    EXPECT_EQ(Current(), "A");
}

// An event the current state has no transition for is dropped in silence, while an empty id logs
// an error. Neither touches the state.
TEST_F(FsmTest, EventsChangeStateInsideSendEventAndUnknownOrEmptyOnesAreIgnored) {
    LogCapture log;
    fsm.Start("A");
    journal.clear();

    fsm.SendEvent("Back"); // not handled by A
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(log.Entries(), IsEmpty());

    fsm.SendEvent("");
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(log.Count(Engine::LogType::Error, std::string(Fsm::EMPTY_EVENT_MESSAGE)), 1);

    b->SendEvent("Go"); // a state forwards to its machine, which looks the event up in the current state
    EXPECT_THAT(journal, ElementsAre("a1.exit", "a2.exit", "b1.enter", "b2.enter"));
    EXPECT_EQ(Current(), "B");
}

// The second Start leaves A in full before B is entered. After Stop neither the Update nor the
// second Stop adds a call to the journal.
TEST_F(FsmTest, StartOnARunningMachineLeavesTheCurrentStateAndStopMakesItIdle) {
    fsm.Start("A");
    fsm.Start("B");
    fsm.Stop();
    fsm.Update();
    fsm.Stop(); // already idle: nothing to leave
    EXPECT_THAT(journal, ElementsAre("a1.enter", "a2.enter", "a1.exit", "a2.exit", "b1.enter", "b2.enter",
                                     "b1.exit", "b2.exit"));
    EXPECT_EQ(fsm.GetCurrentState(), nullptr);
}

// The name is looked up before the current state is left: otherwise the journal would hold the
// exit calls of A.
TEST_F(FsmTest, StartWithAnUnknownNameThrowsAndLeavesTheMachineAsItWas) {
    fsm.Start("A");
    journal.clear();
    try {
        fsm.Start("Missing");
        // Without this, a Start that did not throw would go on to the checks below as if all were
        // well.
        FAIL() << "no error";
    } catch (const Common::Fsm::StateNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Can't find state named \"Missing\".");
        EXPECT_EQ(error.StateName(), "Missing");
    }
    EXPECT_EQ(Current(), "A");
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(FsmTest, AnEventSentFromOnEnterLeavesBeforeTheRestOfTheStateIsEntered) {
    // The change happens inside SendEvent, so A is left and B entered before this callback
    // returns. The enter pass of A, which called it, must then notice the change and stop.
    a1->onEnter = [&] { fsm.SendEvent("Go"); };
    fsm.Start("A");
    // a2 never got OnEnter but still gets OnExit: leaving a state always exits all of its actions.
    EXPECT_THAT(journal, ElementsAre("a1.enter", "a1.exit", "a2.exit", "b1.enter", "b2.enter"));
    EXPECT_EQ(Current(), "B");
}

TEST_F(FsmTest, AnEventSentFromOnUpdateEndsTheUpdatePass) {
    a1->onUpdate = [&] { fsm.SendEvent("Go"); };
    fsm.Start("A");
    journal.clear();
    fsm.Update();
    EXPECT_THAT(journal, ElementsAre("a1.update", "a1.exit", "a2.exit", "b1.enter", "b2.enter"));
    journal.clear();
    // B gets its first update only here: the frame that changed the state ran no update for it.
    fsm.Update();
    EXPECT_THAT(journal, ElementsAre("b1.update", "b2.update"));
}

// The current state is A both before and after, so comparing states cannot show the pass that a
// change took place; it has to end all the same.
TEST_F(FsmTest, ASelfTransitionIsAFullChangeThatAlsoEndsTheInterruptedPass) {
    a->AddTransition("Again", *a);
    bool sent = false;
    // Sends the event once only, so that later updates of this action would leave the state alone.
    a1->onUpdate = [&] {
        if (!sent) {
            sent = true;
            fsm.SendEvent("Again");
        }
    };
    fsm.Start("A");
    journal.clear();
    fsm.Update();
    // a2 gets no update in the frame its state was re-entered, as after any other change of state.
    EXPECT_THAT(journal, ElementsAre("a1.update", "a1.exit", "a2.exit", "a1.enter", "a2.enter"));
}

TEST_F(FsmTest, StopFromOnEnterEndsTheEnterPass) {
    // Stop leaves the state at once, exiting a2 as well although it was not entered, and the enter
    // pass must not go on to a2 afterwards.
    a1->onEnter = [&] { fsm.Stop(); };
    fsm.Start("A");
    EXPECT_THAT(journal, ElementsAre("a1.enter", "a1.exit", "a2.exit"));
    EXPECT_EQ(fsm.GetCurrentState(), nullptr);
}

// Both modes: a change of state asked for from OnExit is refused, reported once the action returns,
// and dropped. The remaining actions get no OnExit and the state stays current.
TEST_P(FsmEitherModeTest, ChangingStateFromOnExitRaisesAndIsDropped) {
    // One machine serves all three cases, so each must leave it fit for the next.
    Fsm machine("Exit", GetParam());
    FsmState& s = machine.AddState("S");
    FsmState& t = machine.AddState("T");
    s.AddTransition("Go", t);
    s.AddTransition("Leave", t);
    ProbeAction& first = ProbeAction::AddTo(s, journal, "s1");
    ProbeAction::AddTo(s, journal, "s2");
    ProbeAction::AddTo(t, journal, "t1");

    const struct {
        const char* label;
        std::function<void()> misuse;
    } cases[] = {
        {"handled event", [&] { machine.SendEvent("Leave"); }},
        {"stop", [&] { machine.Stop(); }},
        {"start", [&] { machine.Start("T"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // From the second case on this leaves S and enters it again, which works because the
        // callback was taken off at the end of the case before.
        machine.Start("S");
        journal.clear();
        first.onExit = c.misuse;
        try {
            // In immediate mode the error comes out of SendEvent and Update is not reached. In
            // deferred mode SendEvent only notes the change, and the error comes out of Update.
            machine.SendEvent("Go");
            machine.Update();
            FAIL() << "no error";
        } catch (const Common::Fsm::StateChangeOnExitError& error) {
            EXPECT_STREQ(error.what(), EXIT_CHANGE_MESSAGE);
        }
        // The second action gets no exit, as the pass ends with the error.
        EXPECT_THAT(journal, ElementsAre("s1.exit"));
        EXPECT_EQ(machine.GetCurrentState(), &s);
        // The "Go" that began the exit is dropped along with the refused change: nothing is left
        // to be tried at the next Update.
        EXPECT_EQ(machine.GetPendingState(), nullptr);

        // The machine goes on working once the action behaves.
        first.onExit = nullptr;
        journal.clear();
        machine.Update();
        EXPECT_THAT(journal, ElementsAre("s1.update", "s2.update"));
    }
}

// Only a request that would change the state is refused during an exit. S has no transition for
// "Unknown", so the event is dropped and the change to T is carried through.
TEST_P(FsmEitherModeTest, AnUnhandledEventFromOnExitIsHarmless) {
    Fsm machine("Exit", GetParam());
    FsmState& s = machine.AddState("S");
    FsmState& t = machine.AddState("T");
    s.AddTransition("Go", t);
    ProbeAction::AddTo(s, journal, "s1").onExit = [&] { machine.SendEvent("Unknown"); };
    machine.Start("S");
    machine.SendEvent("Go");
    // Needed in deferred mode, where the change is made here; in immediate mode T is current
    // already and just gets an update.
    machine.Update();
    EXPECT_EQ(machine.GetCurrentState(), &t);
}

INSTANTIATE_TEST_SUITE_P(BothModes, FsmEitherModeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& test) {
                             // Ends the test names in the mode rather than in a number.
                             return test.param ? "Deferred" : "Immediate";
                         });

TEST_F(DeferredFsmTest, TheLastEventOfAFrameIsEnteredAtTheNextUpdateFollowedByItsUpdatePass) {
    FsmState& c = fsm.AddState("C");
    ProbeAction::AddTo(c, journal, "c1");
    a->AddTransition("ToC", c);
    fsm.Start("A");
    journal.clear();

    // Both events are looked up in A, which stays current until the Update, and the second
    // replaces the first as the pending change. B is therefore not entered at all.
    fsm.SendEvent("Go");
    fsm.SendEvent("ToC");
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(fsm.GetPendingState(), &c);
    EXPECT_THAT(journal, IsEmpty());

    fsm.Update();
    EXPECT_THAT(journal, ElementsAre("a1.exit", "a2.exit", "c1.enter", "c1.update"));
    EXPECT_EQ(fsm.GetPendingState(), nullptr);
}

// Start enters its state at once in this mode too; only the event waits. A stays current with a2
// not entered, yet the next Update exits both of its actions.
TEST_F(DeferredFsmTest, AnEventFromOnEnterStopsThePassAfterTheSender) {
    a1->onEnter = [&] { fsm.SendEvent("Go"); };
    fsm.Start("A");
    EXPECT_THAT(journal, ElementsAre("a1.enter"));
    journal.clear();
    fsm.Update();
    EXPECT_THAT(journal, ElementsAre("a1.exit", "a2.exit", "b1.enter", "b2.enter", "b1.update", "b2.update"));
}

TEST_F(DeferredFsmTest, ATransitionLeftPendingByTheEnterPassOfUpdateStopsItsUpdatePassAfterTheFirstAction) {
    // The event leaves A pending, so b2 is not entered. The update pass of the same Update still
    // begins, and looks for a pending change only after b1 has run, so b2 gets no update either.
    b1->onEnter = [&] { fsm.SendEvent("Back"); };
    fsm.Start("A");
    fsm.SendEvent("Go");
    journal.clear();
    fsm.Update();
    EXPECT_THAT(journal, ElementsAre("a1.exit", "a2.exit", "b1.enter", "b1.update"));
    EXPECT_EQ(fsm.GetPendingState(), a);
    journal.clear();
    // The change back to A takes place here, a frame later. It exits b2, which was neither entered
    // nor updated.
    fsm.Update();
    EXPECT_THAT(journal, ElementsAre("b1.exit", "b2.exit", "a1.enter", "a2.enter", "a1.update", "a2.update"));
}

TEST_F(DeferredFsmTest, StartAndStopDropAPendingTransition) {
    const struct {
        const char* label;
        std::function<void()> drop;
        const char* expectedState;
    } cases[] = {
        {"start", [&] { fsm.Start("A"); }, "A"},
        {"stop", [&] { fsm.Stop(); }, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The second case starts again from a machine left in A by the first.
        fsm.Start("A");
        fsm.SendEvent("Go");
        c.drop();
        EXPECT_EQ(fsm.GetPendingState(), nullptr);
        // A change that was still pending would be made here and end in B.
        fsm.Update();
        EXPECT_EQ(Current(), c.expectedState);
    }
}

// The pending change is dropped before the name is looked up, so a Start that throws is not
// without effect: this Update would otherwise enter B.
TEST_F(DeferredFsmTest, AFailedStartStillDropsThePendingTransition) {
    fsm.Start("A");
    fsm.SendEvent("Go");
    EXPECT_THROW(fsm.Start("Missing"), Common::Fsm::StateNotFoundError);
    fsm.Update();
    EXPECT_EQ(Current(), "A");
}

// The error names the state and the event but does not stop the second transition from replacing
// the first, so "Go" leads to C.
TEST(FsmBuilding, ASecondTransitionForAnEventIsReportedAndWins) {
    LogCapture log;
    Fsm fsm("Machine");
    FsmState& a = fsm.AddState("A");
    FsmState& b = fsm.AddState("B");
    FsmState& c = fsm.AddState("C");
    a.AddTransition("Go", b);
    a.AddTransition("Go", c);
    EXPECT_THAT(log.Messages(Engine::LogType::Error),
                ElementsAre("The state A already contains a transition for event Go."));
    fsm.Start("A");
    fsm.SendEvent("Go");
    EXPECT_EQ(fsm.GetCurrentState(), &c);
}

TEST(FsmBuilding, TransitionsLookUpByEventId) {
    Fsm fsm("Machine");
    FsmState& a = fsm.AddState("A");
    FsmState& b = fsm.AddState("B");
    a.AddTransition("Go", b);
    // Stays null if there is no transition, as the callback is then not run with a destination.
    FsmState* found = nullptr;
    a.GetTransition("Go").Match([&](FsmState* destination) { found = destination; });
    EXPECT_EQ(found, &b);
    EXPECT_FALSE(a.GetTransition("Back").IsSome());
    // Transitions belong to the state they were added to: B knows nothing of the one made in A.
    EXPECT_FALSE(b.GetTransition("Go").IsSome());
}

TEST(FsmBuilding, EachOfManyEventsLeadsToItsOwnState) {
    Fsm fsm("Machine");
    FsmState& hub = fsm.AddState("Hub");
    std::vector<FsmState*> spokes;
    for (int i = 0; i < 40; ++i) {
        spokes.push_back(&fsm.AddState("Spoke" + std::to_string(i)));
        // Even numbers give short ids such as "Event0", odd ones long ids such as "Event1 with a
        // longer name", so the lookup meets ids of different lengths.
        hub.AddTransition("Event" + std::to_string(i) + (i % 2 == 0 ? "" : " with a longer name"),
                          *spokes.back());
        spokes.back()->AddTransition("Home", hub);
    }
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Goes back to the hub in each round, as the event before led away to a spoke.
        fsm.Start("Hub");
        fsm.SendEvent("Event" + std::to_string(i) + (i % 2 == 0 ? "" : " with a longer name"));
        EXPECT_EQ(fsm.GetCurrentState(), spokes[static_cast<size_t>(i)]);
    }
    fsm.Start("Hub");
    // Near misses, which must match as whole ids and by case: "Event1" lacks its ending, "Event0
    // with a longer name" has one too many, and "Home" is known to the spokes but not to the hub.
    for (const char* unknown : {"Event", "Event1", "Event0 with a longer name", "Home", "event2"}) {
        fsm.SendEvent(unknown);
        EXPECT_EQ(fsm.GetCurrentState(), &hub) << unknown;
    }
}

// The assertion is logged, not thrown, and the transition is left out, so "Go" stays unknown to
// the state.
TEST(FsmBuilding, ATransitionToAnotherMachinesStateIsRefused) {
    LogCapture log;
    Fsm fsm("Machine");
    Fsm other("Other");
    FsmState& a = fsm.AddState("A");
    a.AddTransition("Go", other.AddState("Elsewhere"));
    EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre("AssertionError"));
    EXPECT_FALSE(a.GetTransition("Go").IsSome());
}

TEST(FsmBuilding, ADuplicateStateNameIsReportedAndTheReplacedStateStaysUsable) {
    LogCapture log;
    ProbeAction::Journal journal;
    Fsm fsm("Machine");
    // This reference must stay valid after the second state takes over the name, since the
    // transition below points to the same state.
    FsmState& first = fsm.AddState("A");
    ProbeAction::AddTo(first, journal, "old");
    FsmState& hub = fsm.AddState("Hub");
    hub.AddTransition("Old", first);
    FsmState& second = fsm.AddState("A");
    ProbeAction::AddTo(second, journal, "new");
    // The log entry is no more than the name that was used twice.
    EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre("A"));

    fsm.Start("A");
    EXPECT_EQ(fsm.GetCurrentState(), &second);
    EXPECT_EQ(fsm.FindState("A"), &second);
    // A transition made to the first state still leads to it.
    fsm.Start("Hub");
    fsm.SendEvent("Old");
    fsm.Update();
    EXPECT_EQ(fsm.GetCurrentState(), &first);
    EXPECT_THAT(journal, ElementsAre("new.enter", "new.exit", "old.enter", "old.update"));
}

TEST(FsmBuilding, ActionsAddedTwiceOrMadeForAnotherStateAreReportedAndAddedAnyway) {
    LogCapture log;
    ProbeAction::Journal journal;
    Fsm fsm("Machine");
    FsmState& a = fsm.AddState("A");
    FsmState& b = fsm.AddState("B");

    ProbeAction& twice = ProbeAction::AddTo(a, journal, "twice");
    // Re-adding the same action: the state keeps owning it once (ASan would catch a double free).
    a.AddAction(std::unique_ptr<ProbeAction>(&twice));
    EXPECT_THAT(log.Messages(Engine::LogType::Error),
                ElementsAre("The state already contains the specified action."));
    log.Clear();

    a.AddAction(std::make_unique<ProbeAction>(b, journal, "foreign"));
    EXPECT_THAT(log.Messages(Engine::LogType::Error),
                ElementsAre("The owner of the action should be this state."));

    // The action added twice counts as two entries, and the one made for B as the third. In a pass
    // it is entered once for each entry.
    EXPECT_EQ(a.ActionList().Count(), 3);
    fsm.Start("A");
    EXPECT_THAT(journal, ElementsAre("twice.enter", "twice.enter", "foreign.enter"));
}

// Unlike the faults above, a null action is thrown as an error and leaves the list as it was.
TEST(FsmBuilding, AMissingActionCannotBeAdded) {
    Fsm fsm("Machine");
    FsmState& a = fsm.AddState("A");
    try {
        a.AddAction(std::unique_ptr<ProbeAction>());
        FAIL() << "no error";
    } catch (const Common::CantBeNullException& error) {
        EXPECT_STREQ(error.what(), "action can't be null");
    }
    EXPECT_EQ(a.ActionList().Count(), 0);
}

// Each pass takes the action count once; actions added meanwhile (growing the list's storage under
// the pass) run from the next pass on.
TEST(FsmBuilding, ActionsAddedDuringAPassWaitForTheNextOne) {
    ProbeAction::Journal journal;
    Fsm fsm("Machine");
    FsmState& a = fsm.AddState("A");
    // Adds eight actions from within the enter pass, so the list grows from two to ten while it is
    // being walked.
    ProbeAction::AddTo(a, journal, "grower").onEnter = [&] {
        for (int i = 0; i < 8; ++i) {
            ProbeAction::AddTo(a, journal, "late" + std::to_string(i));
        }
    };
    ProbeAction::AddTo(a, journal, "second");
    fsm.Start("A");
    EXPECT_THAT(journal, ElementsAre("grower.enter", "second.enter"));
    journal.clear();
    fsm.Update();
    // The two first actions and the eight late ones. The late ones are updated although they were
    // not entered.
    EXPECT_EQ(journal.size(), 10u);
}

namespace {

// Its methods are bound as routines, each noting the state it was given.
struct RoutineJournal {
    std::vector<std::string> calls;
    void Enter(FsmState& state) { calls.push_back("enter " + state.GetName()); }
    void Update(FsmState& state) { calls.push_back("update " + state.GetName()); }
    void Exit(FsmState& state) { calls.push_back("exit " + state.GetName()); }
};

} // namespace

TEST(FsmDelegateAction, RunsTheRoutinesItHasWithItsOwnerState) {
    using Common::Fsm::FsmActionRoutine;
    using Common::Fsm::FsmDelegateAction;
    // Declared before the machine, whose actions hold its address, so that it outlives them.
    RoutineJournal journal;
    Fsm fsm("Machine");
    FsmState& full = fsm.AddState("Full");
    FsmState& enterOnly = fsm.AddState("EnterOnly");
    full.AddAction(
        std::make_unique<FsmDelegateAction>(full, FsmActionRoutine::Bind<&RoutineJournal::Enter>(&journal),
                                            FsmActionRoutine::Bind<&RoutineJournal::Update>(&journal),
                                            FsmActionRoutine::Bind<&RoutineJournal::Exit>(&journal)));
    // The update and exit routines are left out, which must be the same as having none to run.
    enterOnly.AddAction(std::make_unique<FsmDelegateAction>(
        enterOnly, FsmActionRoutine::Bind<&RoutineJournal::Enter>(&journal)));
    full.AddTransition("Next", enterOnly);
    enterOnly.AddTransition("Next", full);

    fsm.Start("Full");
    fsm.Update();
    fsm.SendEvent("Next");
    fsm.Update(); // the enter-only action has nothing to run on update or exit
    // Leaves EnterOnly without an exit call, so "enter Full" comes right after "enter EnterOnly"
    // in the list.
    fsm.SendEvent("Next");
    EXPECT_THAT(journal.calls,
                ElementsAre("enter Full", "update Full", "exit Full", "enter EnterOnly", "enter Full"));
}

TEST(FsmDelegateAction, RoutinesRunInTheirPlaceAmongOtherActions) {
    using Common::Fsm::FsmActionRoutine;
    using Common::Fsm::FsmDelegateAction;
    ProbeAction::Journal journal;
    Fsm fsm("Machine");
    FsmState& a = fsm.AddState("A");
    // A named variable because the routine is made from its address: it has to live as long as the
    // machine runs.
    auto note = [&journal](FsmState& state) { journal.push_back("routine " + state.GetName()); };
    const auto routine = FsmActionRoutine::FromCallable(&note);
    ProbeAction::AddTo(a, journal, "p1");
    a.AddAction(std::make_unique<FsmDelegateAction>(a, routine, nullptr, routine));
    ProbeAction::AddTo(a, journal, "p2");
    // The first delegate action, between the probes, has no update routine, and this one, after
    // them, has nothing else. That is why "routine A" stands in the middle on enter and exit but
    // last on update.
    a.AddAction(std::make_unique<FsmDelegateAction>(a, nullptr, routine, nullptr));
    a.AddTransition("Again", a);
    fsm.Start("A");
    fsm.Update();
    fsm.SendEvent("Again");
    EXPECT_THAT(journal, ElementsAre("p1.enter", "routine A", "p2.enter",   // enter
                                     "p1.update", "p2.update", "routine A", // update
                                     "p1.exit", "routine A", "p2.exit",     // exit
                                     "p1.enter", "routine A", "p2.enter")); // enter again
}
