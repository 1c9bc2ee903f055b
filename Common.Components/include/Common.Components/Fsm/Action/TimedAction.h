#pragma once

#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Time/CountdownTimer.h"
#include "Common.Components/Time/TimeReference.h"

#include <memory>
#include <string>
#include <string_view>

namespace Common::Fsm::Action {

// Base of the actions that take one property from a start value to an end value over a duration and
// then send a finish event to their machine.
//
// The timing lives here and only here: each enter re-arms the timer, each frame advances it and
// computes the ratio once, clamped to [0, 1], and the end is always written exactly. The first frame
// after the enter already moves by its own frame time. A subclass says only how to start, how to
// interpolate by a ratio and how to write the end value.
//
// Leaving the state early leaves the property where it is. While the state stays current after the
// end, every frame finishes again: it writes the end value and sends the event again.
class TimedAction : public FsmAction {
public:
    void OnEnter() final;
    void OnUpdate() final;
    // Nothing to do in these steps; final, so that the machine may leave them out.
    void OnExit() final {}

    float GetDuration() const { return duration; }
    const std::string& GetFinishEvent() const { return finishEvent; }
    const CountdownTimer& GetTimer() const { return timer; }

protected:
    TimedAction(FsmState& owner, std::shared_ptr<Time::TimeReference> timeReference);

    // Called by the subclass's Init. Keeps the event's storage, so that a repeated Init with a name
    // that fits does not allocate.
    void SetTiming(float newDuration, std::string_view newFinishEvent);

    // Whether entering finishes at once instead of starting: by default for a zero duration or when
    // the start already is the end (IsAtEnd).
    virtual bool FinishesOnEnter() const;
    virtual bool IsAtEnd() const { return false; }
    // Writes the start value (or notes it) when the action starts.
    virtual void Begin() = 0;
    virtual void Interpolate(float ratio) = 0;
    virtual void WriteEnd() = 0;

private:
    void Finish();

    float duration = 0.0f;
    std::string finishEvent;
    CountdownTimer timer;
};

} // namespace Common::Fsm::Action
