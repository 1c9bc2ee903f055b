#include "Common.Components/Fsm/Action/TimedAction.h"

#include "Common.Components/Fsm/FsmState.h"
#include "CommonCore/FloatExtensions.h"

#include <utility>

namespace Common::Fsm::Action {

TimedAction::TimedAction(FsmState& newOwner, std::shared_ptr<Time::TimeReference> timeReference)
    : FsmAction(newOwner, static_cast<Steps>(ENTER | UPDATE)), timer(1.0f, std::move(timeReference)) {}

void TimedAction::SetTiming(float newDuration, std::string_view newFinishEvent) {
    duration = newDuration;
    finishEvent.assign(newFinishEvent);
}

bool TimedAction::FinishesOnEnter() const {
    return FloatExtensions::IsZero(duration) || IsAtEnd();
}

void TimedAction::OnEnter() {
    if (FinishesOnEnter()) {
        // The timer is left elapsed, so that the frames after keep finishing like those after a normal
        // end, instead of interpolating on whatever an earlier visit left in it.
        timer.Reset(duration);
        timer.EndTimer();
        Finish();
        return;
    }
    timer.Reset(duration);
    Begin();
}

void TimedAction::OnUpdate() {
    if (timer.Advance()) {
        Finish();
        return;
    }
    Interpolate(timer.GetRatio());
}

void TimedAction::Finish() {
    WriteEnd();
    // Last: with an immediate machine the change of state runs inside this call.
    if (!finishEvent.empty()) {
        GetOwner().SendEvent(finishEvent);
    }
}

} // namespace Common::Fsm::Action
