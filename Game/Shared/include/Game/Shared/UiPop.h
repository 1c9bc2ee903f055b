#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"

#include <cstdint>

namespace Game {

// Pops a UI element: its rect (and its text) grows by `scale` at once and settles back over `seconds`.
// With watchNumber it pops by itself whenever the number its text shows rises (a score going up).
class UiPop : public Engine::Component {
public:
    float scale = 1.35f;
    float seconds = 0.3f;
    bool watchNumber = false;

    void Pop();
    bool IsPopping() const { return left > 0.0f; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    void Capture();
    void Apply(float factor);

    bool captured = false;
    Engine::Weak<Engine::UiRect> rect;
    Engine::Weak<Engine::UiText> text;
    Engine::Vector2 restSize;
    float restFontSize = 0.0f;
    float left = 0.0f;
    int64_t shownNumber = 0;
};

} // namespace Game
