/*
 * Maps button names to the pointer or to one key, and answers each query by asking Input or
 * Keyboard. Only the name table is kept here, so a rebinding shows at the next query. Querying a
 * name that is not in the table throws; IsSetUp tests for one without throwing.
 */
#include "Engine/Core/InputButtons.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Engine {

namespace {

struct Button {
    std::string name;
    bool pointer; // else the key
    Key key;
};

std::vector<Button> BuiltIn() {
    return {{std::string(InputButtons::FIRE1), true, Key::Other},
            {std::string(InputButtons::SUBMIT), false, Key::Enter},
            {std::string(InputButtons::CANCEL), false, Key::Escape}};
}

struct ButtonState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::InputButtons;
    std::vector<Button> buttons = BuiltIn();
};

std::vector<Button>& Buttons() {
    return Runtime::StateOf<ButtonState>().buttons;
}

// The result points into the vector, so it holds only until BindKey appends a button or Reset
// replaces the table. Names are compared exactly, case included.
Button* Find(std::string_view name) {
    auto& buttons = Buttons();
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const Button& b) { return b.name == name; });
    return it == buttons.end() ? nullptr : &*it;
}

const Button& Required(std::string_view name) {
    if (const Button* button = Find(name)) {
        return *button;
    }
    throw std::invalid_argument("Input button '" + std::string(name) + "' is not set up");
}

} // namespace

bool InputButtons::Held(std::string_view name) {
    const Button& b = Required(name);
    return b.pointer ? Input::IsPointerDown() : Keyboard::IsHeld(b.key);
}

bool InputButtons::PressedThisFrame(std::string_view name) {
    const Button& b = Required(name);
    return b.pointer ? Input::PointerPressedThisFrame() : Keyboard::PressedThisFrame(b.key);
}

bool InputButtons::ReleasedThisFrame(std::string_view name) {
    const Button& b = Required(name);
    return b.pointer ? Input::PointerReleasedThisFrame() : Keyboard::ReleasedThisFrame(b.key);
}

void InputButtons::BindKey(std::string name, Key key) {
    if (Button* existing = Find(name)) {
        // A button has one source: binding a key to FIRE1 makes it stop following the pointer.
        existing->pointer = false;
        existing->key = key;
        return;
    }
    Buttons().push_back({std::move(name), false, key});
}

bool InputButtons::IsSetUp(std::string_view name) {
    return Find(name) != nullptr;
}

void InputButtons::Reset() {
    // Drops added buttons and undoes rebindings of the built-in ones.
    Buttons() = BuiltIn();
}

} // namespace Engine
