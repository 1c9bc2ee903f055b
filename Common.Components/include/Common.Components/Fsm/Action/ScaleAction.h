#pragma once

#include "Common.Components/Fsm/Action/TimedAction.h"
#include "Common.Components/Fsm/Action/TransformTarget.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

#include <string_view>

namespace Common::Fsm::Action {

// Scales a transform (its local scale) from one scale to another over a duration. A zero duration or
// equal scales (tolerantly) finish during the enter pass.
class ScaleAction : public TimedAction {
public:
    ScaleAction(FsmState& owner, std::string_view timeReference);

    void Init(Engine::Transform& transform, Engine::Vector3 scaleFrom, Engine::Vector3 scaleTo,
              float duration, std::string_view finishEvent);

protected:
    bool IsAtEnd() const override;
    void Begin() override { SetScale(scaleFrom); }
    void Interpolate(float ratio) override;
    void WriteEnd() override { SetScale(scaleTo); }

private:
    void SetScale(Engine::Vector3 scale) const;

    TransformTarget transform;
    Engine::Vector3 scaleFrom;
    Engine::Vector3 scaleTo;
};

} // namespace Common::Fsm::Action
