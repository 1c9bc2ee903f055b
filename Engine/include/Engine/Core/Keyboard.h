#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

// The keys the engine tells apart; any other key arrives as Other.
enum class Key : uint8_t {
    Other,
    Backspace,
    Delete,
    Enter,
    Escape,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F1,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count
};

// One keyboard event from the platform: a key going down or up, or typed text (UTF-8, as the
// platform's text input composed it; one event holds at most MAX_TEXT bytes). A key that went down
// with Shift held says so (Shift+Tab goes back).
struct KeyboardEvent {
    enum class Kind : uint8_t { KeyDown, KeyUp, Text };
    static constexpr size_t MAX_TEXT = 31;

    Kind kind = Kind::KeyDown;
    Key key = Key::Other;
    uint8_t textLength = 0;
    std::array<char, MAX_TEXT + 1> text{};
    bool shift = false;

    static KeyboardEvent Down(Key key, bool shift = false) { return {Kind::KeyDown, key, 0, {}, shift}; }
    static KeyboardEvent Up(Key key) { return {Kind::KeyUp, key, 0, {}, false}; }
    // Text longer than MAX_TEXT bytes is cut at the last whole UTF-8 character that fits.
    static KeyboardEvent Typed(std::string_view utf8);
    std::string_view Text() const { return {text.data(), textLength}; }
};

// The keyboard as the frame loop last saw it: which keys are held, which went down or up this frame,
// and this frame's key and text events in the order they came.
class Keyboard {
public:
    static bool IsHeld(Key key);
    static bool PressedThisFrame(Key key);
    static bool ReleasedThisFrame(Key key);
    // Uses up this frame's press of the key: whoever asks after it sees no press (the event stays).
    static void TakePress(Key key);

    static size_t EventCount();
    static const KeyboardEvent& EventAt(size_t index);

    // Whether something (a focused text field) takes typed text; the platform turns its text input
    // on and off to match, and keeps keys from their global actions while it is on.
    static void SetTextInputWanted(bool wanted);
    static bool TextInputWanted();

    // "Backspace", "Enter", "Escape", "A", "0", ...; Key::Other for a name it does not know.
    static Key FromName(std::string_view name);
    static std::string_view NameOf(Key key);

    // Used by the frame loop and the platforms.
    static void BeginFrame();
    static void Apply(const KeyboardEvent& event);
    static void Reset();
};

} // namespace Engine
