#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"

#include <string>

namespace Engine {

struct GuiContent;

// How an immediate-mode GUI control looks in each of its states. Rects are in GUI space.
class GuiStyle {
public:
    struct Look {
        Color background{0, 0, 0, 0};
        Color textColor{1, 1, 1, 1};
    };

    std::string name;
    Look normal;
    Look hover;
    Look active;
    // "On": a selected item or a checked toggle.
    Look onNormal;
    Look onHover;
    // Drawn around a control that has the keyboard focus; transparent draws nothing.
    Color focusOutline{0, 0, 0, 0};
    float fontSize = 18.0f;
    bool bold = false;
    // Zero: as tall as the font and the padding make it.
    float fixedHeight = 0.0f;
    float paddingLeft = 4.0f;
    float paddingRight = 4.0f;
    float paddingTop = 2.0f;
    float paddingBottom = 2.0f;

    GuiStyle() = default;
    explicit GuiStyle(std::string styleName) : name(std::move(styleName)) {}

    // The height a control of this style takes in a layout.
    float Height() const;
    // Draws the control in the repaint pass; in other passes it does nothing.
    void Draw(const Rect& rect, const GuiContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    // The look that Draw picks for the state.
    const Look& LookFor(bool isHover, bool isActive, bool on) const;
};

} // namespace Engine
