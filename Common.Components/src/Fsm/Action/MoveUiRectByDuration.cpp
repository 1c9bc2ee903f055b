/*
 * Slides a UI rect's anchored position between two points fixed at Init. Init hands the duration
 * and finish event to SetTiming, and each ratio given to Interpolate becomes a position that is
 * written only while the rect still exists.
 */
#include "Common.Components/Fsm/Action/MoveUiRectByDuration.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/Vector2Extensions.h"

namespace Common::Fsm::Action {

MoveUiRectByDuration::MoveUiRectByDuration(FsmState& newOwner, std::string_view timeReferenceName)
    : TimedAction(newOwner, ActionTimeReference::Named(timeReferenceName)) {}

void MoveUiRectByDuration::Init(Engine::UiRect* target, Engine::Vector2 from, Engine::Vector2 to,
                                float newDuration, std::string_view newFinishEvent) {
    Assertion::NotNull(target);
    transform = target;
    start = from;
    destination = to;
    SetTiming(newDuration, newFinishEvent);
}

// Looks at the configured endpoints only, not at the rect's current position.
bool MoveUiRectByDuration::IsAtEnd() const {
    return Vector2Extensions::TolerantEquals(start, destination);
}

// From (0, 0) to (100, 40), a ratio of 0.25 gives (25, 10).
void MoveUiRectByDuration::Interpolate(float ratio) {
    SetAnchoredPosition(start + (destination - start) * ratio);
}

void MoveUiRectByDuration::SetAnchoredPosition(Engine::Vector2 position) const {
    if (Engine::UiRect* rect = transform.Get()) {
        rect->anchoredPosition = position;
    }
}

} // namespace Common::Fsm::Action
