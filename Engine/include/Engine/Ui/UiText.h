#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Engine {

// A text label of the UI, drawn inside its object's UI rectangle.
class UiText : public Component {
public:
    enum class Alignment : uint8_t { Left, Center, Right };

    std::string text;
    Color color{1, 1, 1, 1};
    // Height of a line in reference pixels of the canvas.
    float fontSize = 32.0f;
    Alignment alignment = Alignment::Center;
    bool bold = false;
    // A line wider than the rectangle is drawn smaller, to its width (a name field, a board's name
    // column): what a player typed never runs over what stands beside it.
    bool shrinkToFit = false;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

} // namespace Engine
