#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"

#include <algorithm>

namespace Engine {

// A horizontal bar filled from the left in proportion to its value. One with a key step above 0 is a
// control the keyboard reaches (UiKeyFocus): Left and Right move it by the step and run the operation
// bound with BindKeyMoved.
class UiSlider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color fillColor{0.3f, 0.8f, 0.3f, 1.0f};
    float keyStep = 0.0f;

    template <auto Method, typename T> void BindKeyMoved(T& target) {
        keyMovedTarget = Weak<Component>(static_cast<Component&>(target));
        keyMoved = [](Component& c) { (static_cast<T&>(c).*Method)(); };
    }
    // One step up (direction > 0) or down, within the range; the bound operation runs when it moved.
    void MoveByKey(int direction) {
        const float before = value;
        SetValue(value + (direction > 0 ? keyStep : -keyStep));
        if (value != before && keyMoved) {
            if (Component* target = keyMovedTarget.Get()) {
                keyMoved(*target);
            }
        }
    }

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
    Weak<Component> keyMovedTarget;
    void (*keyMoved)(Component&) = nullptr;
};

} // namespace Engine
