#include "Engine/Ui/GuiLayout.h"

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
Area areas[MAX_DEPTH];
size_t depth = 0;
size_t beyond = 0; // BeginArea calls past MAX_DEPTH, so that EndArea stays balanced

Area& Top() {
    return areas[depth];
}

} // namespace

void GuiLayout::Reset() {
    depth = 0;
    beyond = 0;
    areas[0] = {{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                0.0f};
}

Rect GuiLayout::ReserveRect(const GuiStyle& style) {
    Area& area = Top();
    const float height = style.Height();
    const Rect rect{area.rect.x, area.rect.y + area.cursor, area.rect.width, height};
    area.cursor += height;
    return rect;
}

void GuiLayout::Space(float pixels) {
    Top().cursor += pixels;
}

void GuiLayout::BeginArea(const Rect& area) {
    if (depth + 1 >= MAX_DEPTH) {
        ++beyond;
        return;
    }
    areas[++depth] = {area, 0.0f};
}

void GuiLayout::EndArea() {
    if (beyond > 0) {
        --beyond;
    } else if (depth > 0) {
        --depth;
    }
}

} // namespace Engine
