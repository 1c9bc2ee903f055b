/*
 * Turns a pointer or key press followed by its release into a click, which runs the bound
 * operations. The press sets held and the release clears it; a click needs held, no moving
 * animation on the button or its ancestors, and for the pointer a release over the button.
 */
#include "Engine/Ui/UiButton.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Animation.h"
#include "Engine/Ui/UiCanvas.h"

namespace Engine {

bool UiButton::OnAMovingScreen() const {
    for (const Transform* at = &Owner().GetTransform(); at; at = at->Parent()) {
        if (const Animation* animation = at->Owner().GetComponent<Animation>();
            animation && animation->IsMoving()) {
            return true;
        }
    }
    return false;
}

void UiButton::Click() {
    if (!interactable) {
        return;
    }
    // Index walk: an operation may bind more or destroy this button.
    ObjectId self = Id();
    for (size_t i = 0; i < bindings.size() && Object::IsAlive(self); ++i) {
        // Copied, because the operation may add bindings and so move the list's storage.
        Binding binding = bindings[i];
        if (Component* target = binding.target.Get()) {
            binding.operation(*target);
        }
    }
}

void UiButton::OnPointerPressed() {
    held = interactable && !OnAMovingScreen();
}

void UiButton::OnPointerReleased() {
    // A click is a press and a release on the same button.
    bool wasHeld = held;
    held = false;
    // Movement is checked again, since an animation may have started after the press.
    if (wasHeld && !OnAMovingScreen() && Runtime::HasCurrent() &&
        Runtime::Current().IsUnderPointer(Owner(), Input::PointerPosition())) {
        ClickWithSound();
    }
}

bool UiButton::KeyPress() {
    held = interactable && !OnAMovingScreen();
    return held;
}

void UiButton::KeyRelease(bool click) {
    const bool wasHeld = held;
    // Let go even when click is false, which abandons the press without clicking.
    held = false;
    if (click && wasHeld && !OnAMovingScreen()) {
        ClickWithSound();
    }
}

void UiButton::ClickWithSound() {
    // The sound comes before Click, whose operations may destroy this button.
    if (interactable && playsCanvasClick) {
        if (const UiCanvas* canvas = UiCanvas::CanvasOf(Owner())) {
            canvas->PlayClick();
        }
    }
    Click();
}

} // namespace Engine
