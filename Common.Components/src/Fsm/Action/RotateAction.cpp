/*
 * Turns a transform from one rotation to another, both fixed at Init, which also passes the
 * duration and finish event to SetTiming. SetRotation skips a transform that no longer exists.
 */
#include "Common.Components/Fsm/Action/RotateAction.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"

namespace Common::Fsm::Action {

RotateAction::RotateAction(FsmState& newOwner) : TimedAction(newOwner, ActionTimeReference::Default()) {}

RotateAction::RotateAction(FsmState& newOwner, std::string_view timeReferenceName)
    : TimedAction(newOwner, ActionTimeReference::Named(timeReferenceName)) {}

void RotateAction::Init(Engine::Transform& target, Engine::Quaternion from, Engine::Quaternion to,
                        float newDuration, std::string_view newFinishEvent) {
    transform = TransformTarget(target);
    quatFrom = from;
    quatTo = to;
    SetTiming(newDuration, newFinishEvent);
}

// Nlerp blends the quaternions and normalizes the result, so turning speed is not perfectly even
// over a wide angle.
void RotateAction::Interpolate(float ratio) {
    SetRotation(Engine::Quaternion::Nlerp(quatFrom, quatTo, ratio));
}

void RotateAction::SetRotation(const Engine::Quaternion& rotation) const {
    if (Engine::Transform* turned = transform.Get()) {
        turned->SetRotation(rotation);
    }
}

} // namespace Common::Fsm::Action
