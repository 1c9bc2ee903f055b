#pragma once

#include "Common.Components/Fsm/Action/TimedAction.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Ui/UiRect.h"

#include <string_view>

namespace Common::Fsm::Action {

// Moves a UI element's anchored position from a start to a destination over a duration. A zero
// duration or a zero distance (tolerantly) finishes during the enter pass.
class MoveUiRectByDuration : public TimedAction {
public:
    MoveUiRectByDuration(FsmState& owner, std::string_view timeReferenceName);

    // A missing rect is a set-up fault: logged, and the action then times out without moving anything.
    void Init(Engine::UiRect* transform, Engine::Vector2 start, Engine::Vector2 destination, float duration,
              std::string_view finishEvent);

protected:
    bool IsAtEnd() const override;
    void Begin() override { SetAnchoredPosition(start); }
    void Interpolate(float ratio) override;
    void WriteEnd() override { SetAnchoredPosition(destination); }

private:
    void SetAnchoredPosition(Engine::Vector2 position) const;

    Engine::Weak<Engine::UiRect> transform;
    Engine::Vector2 start;
    Engine::Vector2 destination;
};

} // namespace Common::Fsm::Action
