#include "Engine/Core/Input.h"

namespace Engine {

namespace {
struct PointerState {
    Vector2 position;
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
} pointer;
} // namespace

Vector2 Input::PointerPosition() {
    return pointer.position;
}
bool Input::IsPointerDown() {
    return pointer.down;
}
bool Input::PointerPressedThisFrame() {
    return pointer.pressedThisFrame;
}
bool Input::PointerReleasedThisFrame() {
    return pointer.releasedThisFrame;
}

void Input::BeginFrame() {
    pointer.pressedThisFrame = false;
    pointer.releasedThisFrame = false;
}

void Input::Apply(const PointerEvent& event) {
    pointer.position = event.screenPosition;
    if (event.kind == PointerEvent::Kind::Press) {
        pointer.down = true;
        pointer.pressedThisFrame = true;
    } else if (event.kind == PointerEvent::Kind::Release) {
        pointer.down = false;
        pointer.releasedThisFrame = true;
    }
}

void Input::Reset() {
    pointer = {};
}

} // namespace Engine
