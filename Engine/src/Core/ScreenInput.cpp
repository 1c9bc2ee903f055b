/*
 * Holds the screen size and the state of one pointer for the whole program. Apply folds events
 * into that state, and BeginFrame clears the per-frame flags, so it has to run before the new
 * frame's events are applied.
 */
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"

namespace Engine {

namespace {
int screenWidth = 540;
int screenHeight = 960;

struct PointerState {
    Vector2 position;
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
} pointer;
} // namespace

int Screen::Width() {
    return screenWidth;
}
int Screen::Height() {
    return screenHeight;
}
void Screen::SetSize(int width, int height) {
    // Sizes below 1 become 1, so a division by width or height never meets zero.
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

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
        // A press and release within one frame leave both flags set and down false.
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
