/*
 * Spins a transform for as long as the state updates it; no finish event is sent here.
 */
#include "Common.Components/Fsm/Action/RotateByEulerRotationSpeed.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"

namespace Common::Fsm::Action {

RotateByEulerRotationSpeed::RotateByEulerRotationSpeed(FsmState& newOwner, std::string_view timeReferenceName)
    : FsmAction(newOwner, UPDATE), timeReference(ActionTimeReference::Named(timeReferenceName)) {}

void RotateByEulerRotationSpeed::Init(Engine::Transform& target, Engine::Vector3 velocity) {
    transform = TransformTarget(target);
    eulerRotationVelocity = velocity;
}

// The velocity is per second of the time reference: (0, 90, 0) with a DeltaTime of 0.5 turns by
// (0, 45, 0).
void RotateByEulerRotationSpeed::OnUpdate() {
    if (Engine::Transform* turned = transform.Get()) {
        turned->Rotate(eulerRotationVelocity * timeReference->DeltaTime(), true);
    }
}

} // namespace Common::Fsm::Action
