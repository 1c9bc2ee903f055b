#pragma once

#include "Engine/Math/Vector2.h"

#include <cstdint>

namespace Engine {

// One pointer event from the platform (mouse or touch finger), in screen coordinates.
struct PointerEvent {
    enum class Kind : uint8_t { Press, Move, Release };
    Kind kind = Kind::Move;
    Vector2 screenPosition;
    // Presses and releases: 1 for a single click, 2 for the second click of a double click, and so on.
    int32_t clickCount = 1;
};

// The pointer as the frame loop last saw it.
class Input {
public:
    static Vector2 PointerPosition();
    static bool IsPointerDown();
    // True in the frame in which the pointer went down / up.
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();

    // Used by the frame loop.
    static void BeginFrame();
    static void Apply(const PointerEvent& event);
    static void Reset();
};

} // namespace Engine
