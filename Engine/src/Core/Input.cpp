/*
 * Keeps the pointer's last position, its held state and two per-frame flags in one state object
 * obtained from Runtime. Apply writes them from events and the queries read them back. BeginFrame
 * has to run before a frame's events are applied, or it would wipe the flags they set.
 */
#include "Engine/Core/Input.h"

#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
struct PointerState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Pointer;
    Vector2 position;
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};
PointerState& Pointer() {
    return Runtime::StateOf<PointerState>();
}
} // namespace

Vector2 Input::PointerPosition() {
    return Pointer().position;
}
bool Input::IsPointerDown() {
    return Pointer().down;
}
bool Input::PointerPressedThisFrame() {
    return Pointer().pressedThisFrame;
}
bool Input::PointerReleasedThisFrame() {
    return Pointer().releasedThisFrame;
}

void Input::BeginFrame() {
    PointerState& pointer = Pointer();
    pointer.pressedThisFrame = false;
    pointer.releasedThisFrame = false;
}

void Input::Apply(const PointerEvent& event) {
    PointerState& pointer = Pointer();
    pointer.position = event.screenPosition;
    // A press and a release within one frame leave down false but both flags true, so a quick
    // click can still be seen.
    if (event.kind == PointerEvent::Kind::Press) {
        pointer.down = true;
        pointer.pressedThisFrame = true;
    } else if (event.kind == PointerEvent::Kind::Release) {
        pointer.down = false;
        pointer.releasedThisFrame = true;
    }
}

void Input::Reset() {
    PointerState& pointer = Pointer();
    pointer.position = {};
    pointer.down = false;
    pointer.pressedThisFrame = false;
    pointer.releasedThisFrame = false;
}

} // namespace Engine
