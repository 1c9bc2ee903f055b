#pragma once

#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "Common.Components/Fsm/NameTable.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/Option.h"
#include "CommonCore/SimpleList.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Fsm {

class Fsm;

// A named state of one machine: an ordered list of actions, which it owns, and a table from event ids
// to the states of the same machine that those events lead to. Made by Fsm::AddState.
class FsmState {
public:
    FsmState(std::string name, Fsm& owner);
    ~FsmState();
    // Actions and other states refer to a state by address.
    FsmState(const FsmState&) = delete;
    FsmState& operator=(const FsmState&) = delete;

    const std::string& GetName() const { return name; }
    Fsm& GetOwner() const { return *owner; }

    // A second transition for the same event logs an error and replaces the first. A destination of
    // another machine is refused (logged): the machine could not enter a state it does not own.
    void AddTransition(std::string_view eventId, FsmState& destinationState);
    // Some(destination) when the event has a transition here, None otherwise.
    Option<FsmState*> GetTransition(std::string_view eventId) const {
        FsmState* const* found = transitionMap.Find(eventId);
        return found == nullptr ? Option<FsmState*>::NONE : Option<FsmState*>::Some(*found);
    }

    // Appends the action and takes ownership of it; returns it so that the builder can keep a
    // reference to configure it later. An action already in the list, or made for another state, is
    // logged and appended anyway. A missing action cannot be run and throws CantBeNullException.
    template <std::derived_from<FsmAction> TAction> TAction& AddAction(std::unique_ptr<TAction> action) {
        if (!action) {
            throw CantBeNullException("action");
        }
        TAction& added = *action;
        Adopt(std::unique_ptr<FsmAction>(std::move(action)));
        return added;
    }
    // In the order added. Passes walk it by index, so an action added during a pass is safe.
    const SimpleList<FsmAction*>& ActionList() const { return actionList; }

    // Sends the event to the owner machine.
    void SendEvent(std::string_view eventId);

private:
    friend class Fsm;

    // One call of a pass: the action's step, or, for a delegate action, its routine called directly.
    struct StepCall {
        FsmAction* action = nullptr;
        FsmActionRoutine routine;
        FsmState* routineState = nullptr; // the action's owner, handed to the routine
    };

    void Adopt(std::unique_ptr<FsmAction> action);

    std::string name;
    Fsm* owner;
    NameTable<FsmState*> transitionMap;
    SimpleList<FsmAction*> actionList{1};
    // The actions in the order of actionList, each in the passes of the steps it does something in.
    SimpleList<StepCall> enterCalls;
    SimpleList<StepCall> updateCalls;
    SimpleList<StepCall> exitCalls;
    std::vector<std::unique_ptr<FsmAction>> ownedActions;
};

} // namespace Common::Fsm
