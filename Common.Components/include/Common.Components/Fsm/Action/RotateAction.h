#pragma once

#include "Common.Components/Fsm/Action/TimedAction.h"
#include "Common.Components/Fsm/Action/TransformTarget.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"

#include <string_view>

namespace Common::Fsm::Action {

// Turns a transform's world rotation from one rotation to another over a duration, by normalised
// linear interpolation. Finishes during the enter pass for a zero duration or for rotations that are
// exactly equal: even a tiny turn runs its whole duration.
class RotateAction : public TimedAction {
public:
    explicit RotateAction(FsmState& owner);
    RotateAction(FsmState& owner, std::string_view timeReferenceName);

    void Init(Engine::Transform& transform, Engine::Quaternion quatFrom, Engine::Quaternion quatTo,
              float duration, std::string_view finishEvent);

protected:
    bool IsAtEnd() const override { return quatFrom == quatTo; }
    void Begin() override { SetRotation(quatFrom); }
    void Interpolate(float ratio) override;
    void WriteEnd() override { SetRotation(quatTo); }

private:
    void SetRotation(const Engine::Quaternion& rotation) const;

    TransformTarget transform;
    Engine::Quaternion quatFrom;
    Engine::Quaternion quatTo;
};

} // namespace Common::Fsm::Action
