#pragma once

#include "Common.Components/Fsm/Action/TransformTarget.h"
#include "Common.Components/Fsm/FsmAction.h"
#include "Common.Components/Time/TimeReference.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"

#include <memory>
#include <string_view>

namespace Common::Fsm::Action {

// Places an actor on a ray from a start position, at the distance its speed covers in the time spent
// in the state; never finishes. Unlike MoveAlongDirection the position is computed from the total time,
// so it does not drift with the frame rate. The start is set by the user, not taken on enter.
class MoveAlongDirectionByPolledTime : public FsmAction {
public:
    MoveAlongDirectionByPolledTime(FsmState& owner, std::string_view timeReferenceName);

    // The direction is normalised on enter when it is not of unit length.
    void Init(Engine::Transform& actor, Engine::Vector3 direction, float velocity);

    Engine::Vector3 StartPosition() const { return startPosition; }
    void SetStartPosition(Engine::Vector3 position) { startPosition = position; }

    void OnEnter() override;
    void OnUpdate() override;
    // Nothing to do in these steps; final, so that the machine may leave them out.
    void OnExit() final {}

    Engine::Vector3 GetDirection() const { return direction; }
    // Scaled seconds since the enter.
    float GetPolledTime() const { return polledTime; }

private:
    std::shared_ptr<Time::TimeReference> timeReference;
    TransformTarget actor;
    Engine::Vector3 direction;
    float velocity = 0.0f;
    float polledTime = 0.0f;
    Engine::Vector3 startPosition;
};

} // namespace Common::Fsm::Action
