#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

// A UI element drawn over its UI rect: its sprite tinted by its colour, or a plain rectangle of that
// colour when it has no sprite.
class UiImage : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    SpriteRef sprite;
    // Whether it takes pointer presses (and so hides what lies beneath it from them).
    bool raycastTarget = true;
    // Drawn over the whole screen instead of its rect, and where it takes presses, taking them there
    // too: a canvas's backdrop or shade that reaches into the bars a screen of another shape leaves
    // beside the canvas's area, also where the canvas is otherwise kept inside its camera's picture.
    bool coversScreen = false;
};

} // namespace Engine
