#include "Common.Components/Fsm/Fsm.h"

#include "Common.Components/Fsm/StateChangeOnExitError.h"
#include "Common.Components/Fsm/StateNotFoundError.h"
#include "CommonCore/Assertion.h"

#include <utility>

namespace Common::Fsm {

namespace {

// Marks an exit pass for its whole run, however it ends.
class ExitPassScope {
public:
    explicit ExitPassScope(bool& newExiting) : exiting(newExiting) { newExiting = true; }
    ~ExitPassScope() { exiting = false; }
    ExitPassScope(const ExitPassScope&) = delete;
    ExitPassScope& operator=(const ExitPassScope&) = delete;

private:
    bool& exiting;
};

} // namespace

Fsm::Fsm(std::string newName, bool newDelayTransitionToNextFrame)
    : name(std::move(newName)), delayTransitionToNextFrame(newDelayTransitionToNextFrame),
      changeStateMatcher(DelegateOptionMatcher<FsmState*>::SomeProcessor::Bind<&Fsm::ApplyTransition>(this)) {
}

Fsm::~Fsm() = default;

FsmState& Fsm::AddState(std::string_view stateName) {
    auto made = std::make_unique<FsmState>(std::string(stateName), *this);
    FsmState& state = *made;
    auto found = stateMap.find(stateName);
    if (found != stateMap.end()) {
        Assertion::IsTrue(false, stateName);
        // The replaced state is kept alive because transitions, the current state or a running
        // pass may still point to it. Lookups by name find the new one from here on.
        replacedStates.push_back(std::exchange(found->second, std::move(made)));
    } else {
        stateMap.emplace(std::string(stateName), std::move(made));
    }
    return state;
}

FsmState* Fsm::FindState(std::string_view stateName) const {
    auto found = stateMap.find(stateName);
    return found == stateMap.end() ? nullptr : found->second.get();
}

// Changes state at once, even on a machine that delays its transitions. An unknown name throws and
// leaves the current state running, but a pending transition has already been dropped.
void Fsm::Start(std::string_view stateName) {
    delayedTransitionState = nullptr;
    FsmState* state = FindState(stateName);
    if (state == nullptr) {
        throw StateNotFoundError(stateName);
    }
    ChangeState(state);
}

void Fsm::Stop() {
    delayedTransitionState = nullptr;
    ChangeState(nullptr);
}

void Fsm::Update() {
    if (currentState == nullptr) {
        return;
    }
    if (delayedTransitionState != nullptr) [[unlikely]] {
        ApplyPendingTransition();
        if (currentState == nullptr) {
            return;
        }
    }
    RunUpdatePass(*currentState);
}

void Fsm::ApplyPendingTransition() {
    ChangeState(std::exchange(delayedTransitionState, nullptr));
}

void Fsm::SendEvent(std::string_view eventId) {
    if (eventId.empty()) {
        Assertion::IsTrue(false, EMPTY_EVENT_MESSAGE);
        return;
    }
    if (currentState == nullptr) {
        return;
    }
    // The matcher's own type is final: its call is direct.
    if (FsmState* const* found = currentState->transitionMap.Find(eventId); found != nullptr) {
        changeStateMatcher.OnSome(*found);
    }
}

void Fsm::ApplyTransition(FsmState* const& destination) {
    if (delayTransitionToNextFrame) {
        delayedTransitionState = destination;
        ++stateChanges;
        return;
    }
    ChangeState(destination);
}

// Exits the old state, then enters the new one; null leaves the machine stopped. Changing to the
// current state exits and enters it again. If the exit pass throws, the old state remains current.
void Fsm::ChangeState(FsmState* destination) {
    if (exiting) {
        // Leaving the state again from inside its own exit pass would recurse without end; the exit
        // pass reports the attempt once the action's OnExit returns.
        changeRefusedOnExit = true;
        return;
    }
    if (currentState != nullptr) {
        RunExitPass(*currentState);
    }
    currentState = destination;
    // Counted before entering, so passes further up the call stack can see the change. Comparing
    // state pointers would miss a state that changes to itself.
    ++stateChanges;
    if (destination != nullptr) {
        RunEnterPass(*destination);
    }
}

void Fsm::RunEnterPass(FsmState& state) {
    const uint32_t changesAtStart = stateChanges;
    // The count is taken once: actions added by an action during the pass wait for the next enter.
    // Actions that do nothing on enter are not in the list (see FsmAction::CalledSteps).
    const SimpleList<FsmState::StepCall>& calls = state.enterCalls;
    const int32_t count = calls.Count();
    for (int32_t i = 0; i < count; ++i) {
        // Read before the call: the call may add actions, and the list may grow.
        FsmAction* const action = calls[i].action;
        if (const FsmActionRoutine routine = calls[i].routine) {
            routine(*calls[i].routineState);
        } else {
            action->OnEnter();
        }
        if (PassInterrupted(changesAtStart)) {
            return;
        }
    }
}

void Fsm::RunUpdatePass(FsmState& state) {
    // The enter pass of a transition applied just before may have left a new one pending: then the pass
    // stops after its first action.
    const uint32_t changesAtStart = delayedTransitionState == nullptr ? stateChanges : stateChanges - 1;
    const SimpleList<FsmState::StepCall>& calls = state.updateCalls;
    const int32_t count = calls.Count();
    for (int32_t i = 0; i < count; ++i) {
        // Read before the call: the call may add actions, and the list may grow.
        FsmAction* const action = calls[i].action;
        if (const FsmActionRoutine routine = calls[i].routine) {
            routine(*calls[i].routineState);
        } else {
            action->OnUpdate();
        }
        if (PassInterrupted(changesAtStart)) {
            return;
        }
    }
}

void Fsm::RunExitPass(FsmState& state) {
    ExitPassScope scope(exiting);
    const SimpleList<FsmState::StepCall>& calls = state.exitCalls;
    const int32_t count = calls.Count();
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t changesAtStart = stateChanges;
        changeRefusedOnExit = false;
        // Read before the call: the call may add actions, and the list may grow.
        FsmAction* const action = calls[i].action;
        if (const FsmActionRoutine routine = calls[i].routine) {
            routine(*calls[i].routineState);
        } else {
            action->OnExit();
        }
        if (PassInterrupted(changesAtStart) || changeRefusedOnExit) {
            // The refused change is dropped, so that the next Update does not try the same exit again.
            delayedTransitionState = nullptr;
            changeRefusedOnExit = false;
            throw StateChangeOnExitError();
        }
    }
}

} // namespace Common::Fsm
