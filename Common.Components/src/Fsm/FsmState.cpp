#include "Common.Components/Fsm/FsmState.h"

#include "Common.Components/Fsm/Fsm.h"
#include "CommonCore/Assertion.h"

#include <utility>

namespace Common::Fsm {

FsmState::FsmState(std::string newName, Fsm& newOwner) : name(std::move(newName)), owner(&newOwner) {}

FsmState::~FsmState() = default;

void FsmState::AddTransition(std::string_view eventId, FsmState& destinationState) {
    if (!Assertion::IsTrue(&destinationState.GetOwner() == owner)) {
        return;
    }
    auto found = transitionMap.find(eventId);
    if (found != transitionMap.end()) {
        Assertion::IsTrue(false, "The state " + name + " already contains a transition for event " +
                                     std::string(eventId) + ".");
        found->second = &destinationState;
        return;
    }
    transitionMap.emplace(std::string(eventId), &destinationState);
}

Option<FsmState*> FsmState::GetTransition(std::string_view eventId) const {
    auto found = transitionMap.find(eventId);
    return found == transitionMap.end() ? Option<FsmState*>::NONE : Option<FsmState*>::Some(found->second);
}

void FsmState::Adopt(std::unique_ptr<FsmAction> action) {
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
}

void FsmState::SendEvent(std::string_view eventId) {
    owner->SendEvent(eventId);
}

} // namespace Common::Fsm
