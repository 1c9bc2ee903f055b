/*
 * Stacks rows downwards inside nested areas kept in the runtime's state. Reset makes the whole
 * screen the bottom area, ReserveRect and Space move the top area's cursor, and BeginArea and
 * EndArea must be paired around nested content.
 */
#include "Engine/Ui/GuiLayout.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Ui/GuiStyle.h"

#include <cstddef>

namespace Engine {

namespace {

struct Area {
    Rect rect;
    float cursor = 0.0f;
};

// Fixed depth: areas nest a few levels at most, and a pass must not allocate.
constexpr size_t MAX_DEPTH = 16;
struct LayoutState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::GuiLayout;
    Area areas[MAX_DEPTH];
    size_t depth = 0;
    size_t beyond = 0; // BeginArea calls past MAX_DEPTH, so that EndArea stays balanced
};

LayoutState& Layout() {
    return Runtime::StateOf<LayoutState>();
}

Area& Top() {
    LayoutState& layout = Layout();
    return layout.areas[layout.depth];
}

} // namespace

void GuiLayout::Reset() {
    LayoutState& layout = Layout();
    layout.depth = 0;
    layout.beyond = 0;
    layout.areas[0] = {
        {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, 0.0f};
}

Rect GuiLayout::ReserveRect(const GuiStyle& style) {
    Area& area = Top();
    const float height = style.Height();
    const Rect rect{area.rect.x, area.rect.y + area.cursor, area.rect.width, height};
    // Rows of height 30 and 20 start at offsets 0 and 30, leaving the cursor at 50.
    area.cursor += height;
    return rect;
}

void GuiLayout::Space(float pixels) {
    Top().cursor += pixels;
}

void GuiLayout::BeginArea(const Rect& area) {
    LayoutState& layout = Layout();
    // Slot 0 is the screen, which leaves 15 for nesting. Past that, rows continue in the deepest
    // stored area.
    if (layout.depth + 1 >= MAX_DEPTH) {
        ++layout.beyond;
        return;
    }
    layout.areas[++layout.depth] = {area, 0.0f};
}

void GuiLayout::EndArea() {
    LayoutState& layout = Layout();
    // The areas that were only counted are the innermost, so they end first.
    if (layout.beyond > 0) {
        --layout.beyond;
    } else if (layout.depth > 0) {
        --layout.depth;
    }
}

} // namespace Engine
