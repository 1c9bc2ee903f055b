/*
 * Holds one state's actions and its event-to-state transitions. Adopt sorts each action into
 * enter, update and exit call lists, which Fsm walks in order of adding; events sent here go on to
 * the machine.
 */
#include "Common.Components/Fsm/FsmState.h"

#include "Common.Components/Fsm/Fsm.h"
#include "CommonCore/Assertion.h"

#include <utility>

namespace Common::Fsm {

FsmState::FsmState(std::string newName, Fsm& newOwner) : name(std::move(newName)), owner(&newOwner) {}

FsmState::~FsmState() = default;

// Destinations must belong to the same machine. A second transition for an event is reported and
// replaces the first.
void FsmState::AddTransition(std::string_view eventId, FsmState& destinationState) {
    if (!Assertion::IsTrue(&destinationState.GetOwner() == owner)) {
        return;
    }
    if (FsmState** found = transitionMap.Find(eventId); found != nullptr) {
        Assertion::IsTrue(false, "The state " + name + " already contains a transition for event " +
                                     std::string(eventId) + ".");
        *found = &destinationState;
        return;
    }
    transitionMap.Add(eventId, &destinationState);
}

void FsmState::Adopt(std::unique_ptr<FsmAction> action) {
    // The raw pointer is kept because action is empty after the release or move below.
    FsmAction* added = action.get();
    if (!Assertion::IsTrue(!actionList.Contains(added), "The state already contains the specified action.")) {
        // Already owned through its first addition; owning it twice would free it twice.
        action.release();
    }
    Assertion::IsTrue(&added->GetOwner() == this, "The owner of the action should be this state.");
    if (action) {
        ownedActions.push_back(std::move(action));
    }
    actionList.Add(added);
    const auto* const delegate = dynamic_cast<const FsmDelegateAction*>(added);
    // One entry per step the action asks for. Fsm calls the stored routine if there is one, and
    // otherwise the virtual method.
    auto call = [&](FsmAction::Steps step, SimpleList<StepCall>& calls) {
        if ((added->CalledSteps() & step) != 0) {
            calls.Add(StepCall{added, delegate != nullptr ? delegate->RoutineOf(step) : FsmActionRoutine(),
                               &added->GetOwner()});
        }
    };
    call(FsmAction::ENTER, enterCalls);
    call(FsmAction::UPDATE, updateCalls);
    call(FsmAction::EXIT, exitCalls);
}

void FsmState::SendEvent(std::string_view eventId) {
    owner->SendEvent(eventId);
}

} // namespace Common::Fsm
