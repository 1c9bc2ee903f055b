/*
 * Slides a transform in a straight line between two positions fixed at Init, in the chosen space.
 * Init passes the duration and finish event to SetTiming; Interpolate then turns a ratio into a
 * position, and SetPosition writes it only while the transform still exists.
 */
#include "Common.Components/Fsm/Action/MoveAction.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "CommonCore/Vector3Extensions.h"

namespace Common::Fsm::Action {

MoveAction::MoveAction(FsmState& newOwner) : TimedAction(newOwner, ActionTimeReference::Default()) {}

MoveAction::MoveAction(FsmState& newOwner, std::string_view timeReferenceName)
    : TimedAction(newOwner, ActionTimeReference::Named(timeReferenceName)) {}

void MoveAction::Init(Engine::Transform& target, Engine::Vector3 from, Engine::Vector3 to, float newDuration,
                      std::string_view newFinishEvent, Engine::Space newSpace) {
    transform = TransformTarget(target);
    positionFrom = from;
    positionTo = to;
    space = newSpace;
    SetTiming(newDuration, newFinishEvent);
}

// Compares the two configured endpoints, not where the transform is now.
bool MoveAction::IsAtEnd() const {
    return Vector3Extensions::TolerantEquals(positionFrom, positionTo);
}

// From (0, 0, 0) to (10, 0, 0), a ratio of 0.3 gives (3, 0, 0).
void MoveAction::Interpolate(float ratio) {
    SetPosition(positionFrom + (positionTo - positionFrom) * ratio);
}

void MoveAction::SetPosition(Engine::Vector3 position) const {
    if (Engine::Transform* moved = transform.Get()) {
        TransformTarget::SetPosition(*moved, position, space);
    }
}

} // namespace Common::Fsm::Action
