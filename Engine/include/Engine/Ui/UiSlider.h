#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"

#include <algorithm>

namespace Engine {

// A horizontal bar filled from the left in proportion to its value.
class UiSlider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color fillColor{0.3f, 0.8f, 0.3f, 1.0f};

    float Value() const { return value; }
    void SetValue(float v) {
        value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    }
    // The value as a share of the range, 0..1.
    float NormalizedValue() const {
        return maxValue != minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    }

private:
    float value = 0.0f;
};

} // namespace Engine
