#pragma once

#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Time/CountdownTimer.h"

#include <string>
#include <string_view>

namespace Common::Fsm::Action {

// Waits for a time, then sends its finish event. Every enter starts the wait over; a wait of zero or
// less (tolerantly) finishes during the enter pass. While the state stays current after the wait,
// every frame sends the event again.
class TimedWaitAction : public FsmAction {
public:
    // An empty reference name means the default reference. An empty finish event sends nothing.
    TimedWaitAction(FsmState& owner, std::string_view timeReferenceName, std::string_view finishEvent);

    void Init(float newWaitTime) { waitTime = newWaitTime; }

    void OnEnter() override;
    void OnUpdate() override;
    // Nothing to do in these steps; final, so that the machine may leave them out.
    void OnExit() final {}

    float GetWaitTime() const { return waitTime; }
    // Waited part of the wait, in [0, 1].
    float GetRatio() const { return timer.GetRatio(); }
    // Seconds waited since the enter.
    float Elapsed() const { return timer.GetPolledTime(); }

private:
    void Finish();

    float waitTime = 0.0f;
    CountdownTimer timer;
    std::string finishEvent;
};

} // namespace Common::Fsm::Action
