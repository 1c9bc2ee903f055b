/*
 * Fades a UI image between two colors fixed at Init, which passes the duration and finish event to
 * SetTiming.
 */
#include "Common.Components/Fsm/Action/SetImageColorByDuration.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"

namespace Common::Fsm::Action {

SetImageColorByDuration::SetImageColorByDuration(FsmState& newOwner, std::string_view timeReferenceName)
    : TimedAction(newOwner, ActionTimeReference::Named(timeReferenceName)) {}

void SetImageColorByDuration::Init(Engine::UiImage* target, Engine::Color from, Engine::Color to,
                                   float newDuration, std::string_view newFinishEvent) {
    image = target;
    startColor = from;
    endColor = to;
    SetTiming(newDuration, newFinishEvent);
}

void SetImageColorByDuration::Interpolate(float ratio) {
    SetColor(Engine::Color::Lerp(startColor, endColor, ratio));
}

// Replaces the image's whole color, so a tint set by other code is lost at the next write. An
// image that no longer exists is skipped.
void SetImageColorByDuration::SetColor(const Engine::Color& color) const {
    if (Engine::UiImage* tinted = image.Get()) {
        tinted->color = color;
    }
}

} // namespace Common::Fsm::Action
