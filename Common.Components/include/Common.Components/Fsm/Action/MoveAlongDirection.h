#pragma once

#include "Common.Components/Fsm/Action/TransformTarget.h"
#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Time/TimeReference.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

#include <memory>
#include <string_view>

namespace Common::Fsm::Action {

// Moves an actor's world position along a direction at a speed for as long as the state lasts; never
// finishes. Each frame adds the frame's scaled time times the speed, so a frame-rate change keeps the
// speed but not the exact path length.
class MoveAlongDirection : public FsmAction {
public:
    MoveAlongDirection(FsmState& owner, std::string_view timeReferenceName);

    // The direction is normalised on enter when it is not of unit length.
    void Init(Engine::Transform& actor, Engine::Vector3 direction, float velocity);

    void OnEnter() override;
    void OnUpdate() override;
    // Nothing to do in these steps; final, so that the machine may leave them out.
    void OnExit() final {}

    Engine::Vector3 GetDirection() const { return direction; }

private:
    std::shared_ptr<Time::TimeReference> timeReference;
    TransformTarget actor;
    Engine::Vector3 direction;
    float velocity = 0.0f;
};

} // namespace Common::Fsm::Action
