#include "Common.Components/Fsm/Action/TimedWaitAction.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "Common.Components/Fsm/FsmState.h"
#include "CommonCore/FloatExtensions.h"

namespace Common::Fsm::Action {

TimedWaitAction::TimedWaitAction(FsmState& newOwner, std::string_view timeReferenceName,
                                 std::string_view newFinishEvent)
    : FsmAction(newOwner, static_cast<Steps>(ENTER | UPDATE)),
      timer(1.0f, ActionTimeReference::NamedOrDefault(timeReferenceName)), finishEvent(newFinishEvent) {}

void TimedWaitAction::OnEnter() {
    // Re-armed before finishing: a finish may change the state, and nothing of this action should be
    // touched after that.
    timer.Reset(waitTime);
    if (FloatExtensions::TolerantLesserThanOrEquals(waitTime, 0.0f)) {
        Finish();
    }
}

void TimedWaitAction::OnUpdate() {
    if (timer.Advance()) {
        Finish();
    }
}

void TimedWaitAction::Finish() {
    if (!finishEvent.empty()) {
        GetOwner().SendEvent(finishEvent);
    }
}

} // namespace Common::Fsm::Action
