#pragma once

#include "Engine/Core/Input.h"

#include <cstddef>

namespace Engine {

struct DrawList;
struct DrawCommand;

// Runs the immediate-mode GUI passes of the enabled ImmediateGui components.
class GuiPass {
public:
    // A pointer press or release: a layout pass, then the pointer pass, topmost first, until one uses
    // it. True when it was used.
    static bool Deliver(const PointerEvent& event);
    // A layout pass and a repaint pass that append the controls' drawing to the list.
    static void Repaint(DrawList& list);

    // Used by styles: whether a repaint pass is running, and where its drawing goes.
    static bool IsRepainting();
    // Appends a command; a text is copied into storage that lives until the next repaint.
    static void Add(DrawCommand command, const char* text = nullptr, size_t textLength = 0);
};

} // namespace Engine
