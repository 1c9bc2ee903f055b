#pragma once

#include "Common.Components/Fsm/Action/TimedAction.h"
#include "Common.Components/Fsm/Action/TransformTarget.h"
#include "Engine/Core/Space.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

#include <string_view>

namespace Common::Fsm::Action {

// Moves a transform in a straight line from one position to another over a duration, in world space
// or relative to its parent, and lands exactly on the end. A zero duration or a zero distance
// (tolerantly) finishes during the enter pass.
class MoveAction : public TimedAction {
public:
    // On the default time reference.
    explicit MoveAction(FsmState& owner);
    MoveAction(FsmState& owner, std::string_view timeReferenceName);

    // Only stores the values; may be called again at any time, typically by an enter routine that
    // stands before this action in the same state.
    void Init(Engine::Transform& transform, Engine::Vector3 positionFrom, Engine::Vector3 positionTo,
              float duration, std::string_view finishEvent, Engine::Space space = Engine::Space::World);

protected:
    bool IsAtEnd() const override;
    void Begin() override { SetPosition(positionFrom); }
    void Interpolate(float ratio) override;
    void WriteEnd() override { SetPosition(positionTo); }

private:
    void SetPosition(Engine::Vector3 position) const;

    TransformTarget transform;
    Engine::Vector3 positionFrom;
    Engine::Vector3 positionTo;
    Engine::Space space = Engine::Space::World;
};

} // namespace Common::Fsm::Action
