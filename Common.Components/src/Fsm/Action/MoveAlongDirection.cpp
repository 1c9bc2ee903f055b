/*
 * Pushes an actor along a direction at constant speed, with no end of its own: nothing here sends
 * a finish event. Init stores the values, OnEnter brings the direction to unit length, and
 * OnUpdate adds one frame's step to the actor's current position, so movement made by other code
 * is kept.
 */
#include "Common.Components/Fsm/Action/MoveAlongDirection.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/FloatExtensions.h"
#include "CommonCore/Vector3Extensions.h"

namespace Common::Fsm::Action {

MoveAlongDirection::MoveAlongDirection(FsmState& newOwner, std::string_view timeReferenceName)
    : FsmAction(newOwner, static_cast<Steps>(ENTER | UPDATE)),
      timeReference(ActionTimeReference::Named(timeReferenceName)) {}

void MoveAlongDirection::Init(Engine::Transform& newActor, Engine::Vector3 newDirection, float newVelocity) {
    actor = TransformTarget(newActor);
    direction = newDirection;
    velocity = newVelocity;
}

void MoveAlongDirection::OnEnter() {
    // A zero direction is a set-up fault; the actor then simply stays where it is.
    Assertion::IsTrue(!Vector3Extensions::IsZero(direction));
    // OnUpdate needs unit length for velocity to mean units per second: (3, 0, 4) has squared
    // length 25 and becomes (0.6, 0, 0.8).
    if (!FloatExtensions::TolerantEquals(direction.SquaredLength(), 1.0f)) {
        direction = direction.Normalized();
    }
}

void MoveAlongDirection::OnUpdate() {
    if (Engine::Transform* moved = actor.Get()) {
        moved->SetPosition(moved->Position() + direction * (velocity * timeReference->DeltaTime()));
    }
}

} // namespace Common::Fsm::Action
