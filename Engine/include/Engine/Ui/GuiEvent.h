#pragma once

#include "Engine/Math/Vector2.h"

#include <cstdint>

namespace Engine {

// The event an immediate-mode GUI pass runs for. Every pointer press and release runs a layout pass
// and then its own pass; every drawn frame runs a layout pass and then a repaint pass.
//
// GUI space is the screen in pixels with the origin at the top-left corner and y growing downwards.
class GuiEvent {
public:
    enum class Type : uint8_t { Layout, PointerDown, PointerUp, Repaint };

    Type type = Type::Layout;
    // The pointer in GUI space.
    Vector2 mousePosition;
    // Pointer events: 2 for the second click of a double click.
    int32_t clickCount = 0;

    // Marks the event as handled: passes after this one do not see it, and a used press does not reach
    // what lies under the pointer.
    void Use() { used = true; }
    bool IsUsed() const { return used; }

    // The event of the pass that is running.
    static GuiEvent& Current();
    // Screen coordinates (lower-left origin) to GUI space and back.
    static Vector2 ScreenToGui(Vector2 screenPosition);

private:
    friend class GuiPass;
    bool used = false;
};

} // namespace Engine
