/*
 * Moves an actor along a direction by working out its position afresh each frame from
 * startPosition and the time since entry. Because nothing is read back from the actor, rounding
 * does not build up in its position, and any move made by other code is overwritten on the next
 * update.
 */
#include "Common.Components/Fsm/Action/MoveAlongDirectionByPolledTime.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/FloatExtensions.h"
#include "CommonCore/Vector3Extensions.h"

namespace Common::Fsm::Action {

MoveAlongDirectionByPolledTime::MoveAlongDirectionByPolledTime(FsmState& newOwner,
                                                               std::string_view timeReferenceName)
    : FsmAction(newOwner, static_cast<Steps>(ENTER | UPDATE)),
      timeReference(ActionTimeReference::Named(timeReferenceName)) {}

void MoveAlongDirectionByPolledTime::Init(Engine::Transform& newActor, Engine::Vector3 newDirection,
                                          float newVelocity) {
    actor = TransformTarget(newActor);
    direction = newDirection;
    velocity = newVelocity;
}

void MoveAlongDirectionByPolledTime::OnEnter() {
    // A zero direction is a set-up fault; the actor then stays on the start position.
    Assertion::IsTrue(!Vector3Extensions::IsZero(direction));
    if (!FloatExtensions::TolerantEquals(direction.SquaredLength(), 1.0f)) {
        direction = direction.Normalized();
    }
    // Each entry begins again at startPosition, since the distance depends on polledTime alone.
    polledTime = 0.0f;
}

void MoveAlongDirectionByPolledTime::OnUpdate() {
    // Time runs on even when the actor is gone. With velocity 2 and a polledTime of 1.5, the actor
    // sits 3 units from startPosition.
    polledTime += timeReference->DeltaTime();
    if (Engine::Transform* moved = actor.Get()) {
        moved->SetPosition(startPosition + direction * (velocity * polledTime));
    }
}

} // namespace Common::Fsm::Action
