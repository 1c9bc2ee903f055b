/*
 * Moves an agent to another transform that may itself be moving. Begin captures the agent's start
 * position once and must run before Interpolate, which looks up the goal again on every call and
 * blends from that fixed start. WriteEnd puts the agent exactly on the goal. If either transform
 * is gone, nothing is written.
 */
#include "Common.Components/Fsm/Action/MoveToTargetTransform.h"

#include "Common.Components/Fsm/Action/ActionTimeReference.h"
#include "CommonCore/Vector3Extensions.h"

namespace Common::Fsm::Action {

MoveToTargetTransform::MoveToTargetTransform(FsmState& newOwner, std::string_view timeReferenceName)
    : TimedAction(newOwner, ActionTimeReference::Named(timeReferenceName)) {}

void MoveToTargetTransform::Init(Engine::Transform& newAgent, Engine::Transform& newTarget, float newDuration,
                                 std::string_view newFinishEvent, Engine::Space newSpace) {
    agent = TransformTarget(newAgent);
    target = TransformTarget(newTarget);
    space = newSpace;
    SetTiming(newDuration, newFinishEvent);
}

// Gives the goal in the coordinates SetPosition will write. For local space the world position is
// taken into the parent's frame: with an unrotated, unscaled parent at (10, 0, 0), a goal at (12,
// 0, 0) becomes (2, 0, 0). Without a parent, local and world coincide.
Engine::Vector3 MoveToTargetTransform::Goal(const Engine::Transform& moved, const Engine::Transform& goal,
                                            Engine::Space inSpace) {
    const Engine::Vector3 world = goal.Position();
    if (inSpace == Engine::Space::World || moved.Parent() == nullptr) {
        return world;
    }
    return moved.Parent()->InverseTransformPoint(world);
}

// Compares both Position values whichever space is set; a lost transform counts as not at the end.
bool MoveToTargetTransform::IsAtEnd() const {
    const Engine::Transform* moved = agent.Get();
    const Engine::Transform* goal = target.Get();
    return moved && goal && Vector3Extensions::TolerantEquals(moved->Position(), goal->Position());
}

void MoveToTargetTransform::Begin() {
    if (const Engine::Transform* moved = agent.Get()) {
        start = TransformTarget::Position(*moved, space);
    }
}

void MoveToTargetTransform::Interpolate(float ratio) {
    Engine::Transform* moved = agent.Get();
    const Engine::Transform* goal = target.Get();
    if (moved && goal) {
        const Engine::Vector3 end = Goal(*moved, *goal, space);
        TransformTarget::SetPosition(*moved, start + (end - start) * ratio, space);
    }
}

void MoveToTargetTransform::WriteEnd() {
    Engine::Transform* moved = agent.Get();
    const Engine::Transform* goal = target.Get();
    if (moved && goal) {
        TransformTarget::SetPosition(*moved, Goal(*moved, *goal, space), space);
    }
}

} // namespace Common::Fsm::Action
