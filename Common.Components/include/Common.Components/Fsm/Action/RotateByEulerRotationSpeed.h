#pragma once

#include "Common.Components/Fsm/Action/TransformTarget.h"
#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Time/TimeReference.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

#include <memory>
#include <string_view>

namespace Common::Fsm::Action {

// Spins a transform about its own axes at a rate in degrees per second about x, y and z, for as long as
// the state lasts; never finishes.
class RotateByEulerRotationSpeed : public FsmAction {
public:
    RotateByEulerRotationSpeed(FsmState& owner, std::string_view timeReferenceName);

    void Init(Engine::Transform& transform, Engine::Vector3 eulerRotationVelocity);

    void OnUpdate() override;
    // Nothing to do in these steps; final, so that the machine may leave them out.
    void OnEnter() final {}
    void OnExit() final {}

private:
    std::shared_ptr<Time::TimeReference> timeReference;
    TransformTarget transform;
    Engine::Vector3 eulerRotationVelocity;
};

} // namespace Common::Fsm::Action
