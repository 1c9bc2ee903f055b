/*
 * Scales a transform between two local scales fixed at Init, which passes the duration and finish
 * event to SetTiming. The scale is written only while the transform exists.
 */
#include "Common.Components/Fsm/Action/ScaleAction.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "CommonCore/Vector3Extensions.h"

namespace Common::Fsm::Action {

ScaleAction::ScaleAction(FsmState& newOwner, std::string_view timeReference)
    : TimedAction(newOwner, ActionTimeReference::Named(timeReference)) {}

void ScaleAction::Init(Engine::Transform& target, Engine::Vector3 from, Engine::Vector3 to, float newDuration,
                       std::string_view newFinishEvent) {
    transform = TransformTarget(target);
    scaleFrom = from;
    scaleTo = to;
    SetTiming(newDuration, newFinishEvent);
}

bool ScaleAction::IsAtEnd() const {
    return Vector3Extensions::TolerantEquals(scaleFrom, scaleTo);
}

// Each axis blends separately: from (1, 1, 1) to (3, 1, 2), a ratio of 0.5 gives (2, 1, 1.5).
void ScaleAction::Interpolate(float ratio) {
    SetScale(scaleFrom + (scaleTo - scaleFrom) * ratio);
}

void ScaleAction::SetScale(Engine::Vector3 scale) const {
    if (Engine::Transform* scaled = transform.Get()) {
        scaled->SetLocalScale(scale);
    }
}

} // namespace Common::Fsm::Action
