/*
 * Sends an event once a wait has built up, counting time across separate visits to the state.
 */
#include "Common.Components/Fsm/Action/NonResettingTimedWait.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "Common.Components/Fsm/FsmState.h"

namespace Common::Fsm::Action {

NonResettingTimedWait::NonResettingTimedWait(FsmState& newOwner, std::string_view timeReferenceName,
                                             std::string_view newFinishEvent)
    : FsmAction(newOwner, static_cast<Steps>(ENTER | UPDATE)),
      timer(1.0f, ActionTimeReference::NamedOrDefault(timeReferenceName)), finishEvent(newFinishEvent) {}

void NonResettingTimedWait::Init(float newWaitTime) {
    waitTime = newWaitTime;
    timer.Reset(newWaitTime);
}

// Leaves the timer alone: after 1.5 of 2 seconds in one visit, the next needs only 0.5 more. A
// wait of zero or less finishes on entry.
void NonResettingTimedWait::OnEnter() {
    if (waitTime <= 0.0f) {
        Finish();
    }
}

void NonResettingTimedWait::Finish() {
    GetOwner().SendEvent(finishEvent);
}

void NonResettingTimedWait::OnUpdate() {
    if (timer.Advance()) {
        Finish();
    }
}

} // namespace Common::Fsm::Action
