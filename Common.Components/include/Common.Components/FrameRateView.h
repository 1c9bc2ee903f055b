#pragma once

#include "CommonCore/Assertion.h"
#include "CommonCore/FrameRate.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/UiText.h"

#include <charconv>
#include <optional>

namespace Common {

// Shows the frame rate in a text label.
class FrameRateView : public Engine::Component {
public:
    Engine::Weak<Engine::UiText> text;

protected:
    void OnCreated() override {
        Assertion::NotNull(text, this);
        frameRate.emplace();
    }
    void OnFrame() override {
        frameRate->Update(Engine::Time::DeltaTime());
        if (Engine::UiText* label = text.Get()) {
            char digits[16];
            auto [end, ec] = std::to_chars(digits, digits + sizeof digits, frameRate->GetFrameRate());
            label->text.assign(digits, end); // short enough to stay inside the string: no allocation
        }
    }

private:
    std::optional<FrameRate> frameRate;
};

} // namespace Common
