#pragma once

#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Time/CountdownTimer.h"

#include <string>
#include <string_view>

namespace Common::Fsm::Action {

// A wait that keeps its progress across visits of its state: only Init starts it over, so time spent
// in the state earlier counts toward the wait. A wait of zero or less finishes during the enter pass.
// Once the wait is over, every frame in the state sends the finish event again.
//
// The finish event is always sent, even when empty: the machine then logs the empty event, which
// points at the missing event name.
class NonResettingTimedWait : public FsmAction {
public:
    // An empty reference name means the default reference.
    NonResettingTimedWait(FsmState& owner, std::string_view timeReferenceName, std::string_view finishEvent);

    // Sets the wait and starts it over.
    void Init(float newWaitTime);

    void OnEnter() override;
    void OnUpdate() override;
    // Nothing to do in these steps; final, so that the machine may leave them out.
    void OnExit() final {}

    float GetWaitTime() const { return waitTime; }
    // Waited part of the wait, in [0, 1].
    float GetRatio() const { return timer.GetRatio(); }

private:
    void Finish();

    float waitTime = 0.0f;
    CountdownTimer timer;
    std::string finishEvent;
};

} // namespace Common::Fsm::Action
