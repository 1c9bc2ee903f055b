#pragma once

#include "Engine/Core/Keyboard.h"

#include <string>
#include <string_view>

namespace Engine {

// Buttons by name, each held, pressed this frame or released this frame. "Fire1" is the pointer: the
// primary mouse button, or the first finger down on a touch screen. "Submit" is Enter and "Cancel" is
// Escape; more names can be bound to keys.
//
// Asking for a name that is not set up throws std::invalid_argument naming it.
class InputButtons {
public:
    static constexpr std::string_view FIRE1 = "Fire1";
    static constexpr std::string_view SUBMIT = "Submit";
    static constexpr std::string_view CANCEL = "Cancel";

    static bool Held(std::string_view name);
    static bool PressedThisFrame(std::string_view name);
    static bool ReleasedThisFrame(std::string_view name);

    // Binds the name to a key, replacing what it was bound to ("Fire1" included).
    static void BindKey(std::string name, Key key);
    static bool IsSetUp(std::string_view name);
    // Back to the built-in names only.
    static void Reset();
};

} // namespace Engine
