#pragma once

#include "Common.Components/Fsm/Action/TimedAction.h"
#include "Common.Components/Fsm/Action/TransformTarget.h"
#include "Engine/Core/Space.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

#include <string_view>

namespace Common::Fsm::Action {

// Moves an agent onto a target over a duration, following the target if it moves meanwhile: the
// target's position is read anew every frame. Finishes during the enter pass for a zero duration or
// when the agent already stands on the target (world positions, tolerantly).
//
// In world space the agent's world position is interpolated. In its own space the move is made in
// the agent's parent space: it starts from the agent's local position, the target's world position is
// brought into the parent's space each frame, and the result is written as the local position, so the
// agent still ends exactly on the target.
class MoveToTargetTransform : public TimedAction {
public:
    MoveToTargetTransform(FsmState& owner, std::string_view timeReferenceName);

    void Init(Engine::Transform& agent, Engine::Transform& target, float duration,
              std::string_view finishEvent, Engine::Space space = Engine::Space::World);

protected:
    bool IsAtEnd() const override;
    void Begin() override;
    void Interpolate(float ratio) override;
    void WriteEnd() override;

private:
    // The target's position in the space the agent is moved in.
    static Engine::Vector3 Goal(const Engine::Transform& moved, const Engine::Transform& goal,
                                Engine::Space inSpace);

    TransformTarget agent;
    TransformTarget target;
    Engine::Space space = Engine::Space::World;
    // Where the agent stood on enter, in the space it is moved in.
    Engine::Vector3 start;
};

} // namespace Common::Fsm::Action
