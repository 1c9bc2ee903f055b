#pragma once

#include "Common.Components/Fsm/Action/TimedAction.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Ui/UiImage.h"

#include <string_view>

namespace Common::Fsm::Action {

// Blends a UI image's colour from one colour to another, channel by channel, over a duration. Only a
// zero duration finishes during the enter pass: equal colours still take the whole duration, which
// lets a state hold a colour for a time.
class SetImageColorByDuration : public TimedAction {
public:
    SetImageColorByDuration(FsmState& owner, std::string_view timeReferenceName);

    // A missing image is tolerated: the action then only times out.
    void Init(Engine::UiImage* image, Engine::Color startColor, Engine::Color endColor, float duration,
              std::string_view finishEvent);

protected:
    void Begin() override { SetColor(startColor); }
    void Interpolate(float ratio) override;
    void WriteEnd() override { SetColor(endColor); }

private:
    void SetColor(const Engine::Color& color) const;

    Engine::Weak<Engine::UiImage> image;
    Engine::Color startColor;
    Engine::Color endColor;
};

} // namespace Common::Fsm::Action
