#pragma once

#include "Engine/Math/Rect.h"

namespace Engine {

class GuiStyle;

// Places the controls of an immediate-mode GUI pass one under another, in the current area. Each pass
// starts with the whole screen as its area; the same calls in the same order give the same rects in
// every pass, so the layout, pointer and repaint passes agree on where each control is.
class GuiLayout {
public:
    // The next rect of the area, as tall as the style's control, as wide as the area.
    static Rect ReserveRect(const GuiStyle& style);
    // Leaves a gap.
    static void Space(float pixels);
    // Places the following controls inside the rect (GUI space) until EndArea. Areas nest.
    static void BeginArea(const Rect& area);
    static void EndArea();

    // Used by the pass runner: back to the whole screen.
    static void Reset();
};

} // namespace Engine
