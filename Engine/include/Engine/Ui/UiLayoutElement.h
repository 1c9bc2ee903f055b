#pragma once

#include "Engine/Core/Component.h"

namespace Engine {

// What a UI element asks of the layout it sits in: at least this much height.
class UiLayoutElement : public Component {
public:
    float minHeight = 0.0f;

    float MinHeight() const { return minHeight; }
};

} // namespace Engine
