/*
 * Turns keyboard events into three bitsets indexed by key (held, pressed, released) and keeps the
 * frame's events in order for readers that need text or sequence. BeginFrame clears the per-frame
 * parts and must come before that frame's Apply calls; held lasts until a KeyUp or Reset. The name
 * table links keys to text in both directions.
 */
#include "Engine/Core/Keyboard.h"

#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <vector>

namespace Engine {

namespace {

constexpr size_t KEY_COUNT = static_cast<size_t>(Key::Count);

struct KeyboardState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Keyboard;
    std::bitset<KEY_COUNT> held;
    std::bitset<KEY_COUNT> pressed;
    std::bitset<KEY_COUNT> released;
    std::vector<KeyboardEvent> events; // this frame's; cleared, never shrunk
    bool textInputWanted = false;
};

KeyboardState& State() {
    return Runtime::StateOf<KeyboardState>();
}

// Indexed by the value of Key, so the order must match the enum. A missing entry would still
// compile and leave an empty name at the end.
constexpr std::string_view NAMES[KEY_COUNT] = {
    "Other", "Backspace", "Delete", "Enter", "Escape", "Tab", "Space", "Left", "Right", "Up", "Down",
    "Home",  "End",       "F1",     "F11",   "F12",    "A",   "B",     "C",    "D",     "E",  "F",
    "G",     "H",         "I",      "J",     "K",      "L",   "M",     "N",    "O",     "P",  "Q",
    "R",     "S",         "T",      "U",     "V",      "W",   "X",     "Y",    "Z",     "0",  "1",
    "2",     "3",         "4",      "5",     "6",      "7",   "8",     "9"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A value past the end, Key::Count included, is clamped to the last key, so the bitsets and NAMES
// are not read out of range.
size_t Index(Key key) {
    return std::min(static_cast<size_t>(key), KEY_COUNT - 1);
}

} // namespace

KeyboardEvent KeyboardEvent::Typed(std::string_view utf8) {
    KeyboardEvent event{Kind::Text, Key::Other, 0, {}, false};
    // If the limit falls between the two bytes of an é, utf8[length] is the second one, a
    // continuation byte, so length drops by one and the é is left out whole.
    size_t length = std::min(utf8.size(), MAX_TEXT);
    if (length < utf8.size()) {
        // Back up over continuation bytes so that no character is cut in two.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::copy_n(utf8.begin(), length, event.text.begin());
    event.textLength = static_cast<uint8_t>(length);
    return event;
}

bool Keyboard::IsHeld(Key key) {
    return State().held[Index(key)];
}
bool Keyboard::PressedThisFrame(Key key) {
    return State().pressed[Index(key)];
}
bool Keyboard::ReleasedThisFrame(Key key) {
    return State().released[Index(key)];
}
// Clears only the pressed bit, so later readers this frame miss the press; the held bit and the
// recorded event stay.
void Keyboard::TakePress(Key key) {
    State().pressed[Index(key)] = false;
}

size_t Keyboard::EventCount() {
    return State().events.size();
}
// The index must be below EventCount(). The reference lasts only until the next Apply or
// BeginFrame changes the list.
const KeyboardEvent& Keyboard::EventAt(size_t index) {
    return State().events[index];
}

void Keyboard::SetTextInputWanted(bool wanted) {
    State().textInputWanted = wanted;
}
bool Keyboard::TextInputWanted() {
    return State().textInputWanted;
}

Key Keyboard::FromName(std::string_view name) {
    // Starts at 1 because "Other" is also the answer for an unknown name.
    for (size_t i = 1; i < KEY_COUNT; ++i) {
        if (SameIgnoringCase(NAMES[i], name)) {
            return static_cast<Key>(i);
        }
    }
    if (SameIgnoringCase(name, "Return")) {
        return Key::Enter;
    }
    if (SameIgnoringCase(name, "Esc")) {
        return Key::Escape;
    }
    return Key::Other;
}

std::string_view Keyboard::NameOf(Key key) {
    return NAMES[Index(key)];
}

void Keyboard::BeginFrame() {
    KeyboardState& state = State();
    state.pressed.reset();
    state.released.reset();
    state.events.clear();
}

void Keyboard::Apply(const KeyboardEvent& event) {
    KeyboardState& state = State();
    // Text events are recorded too but change no key bits. A repeated KeyDown for a held key sets
    // pressed again.
    state.events.push_back(event);
    const size_t i = Index(event.key);
    if (event.kind == KeyboardEvent::Kind::KeyDown) {
        state.held[i] = true;
        state.pressed[i] = true;
    } else if (event.kind == KeyboardEvent::Kind::KeyUp) {
        state.held[i] = false;
        state.released[i] = true;
    }
}

void Keyboard::Reset() {
    KeyboardState& state = State();
    state.held.reset();
    state.pressed.reset();
    state.released.reset();
    state.events.clear();
    state.textInputWanted = false;
}

} // namespace Engine
