/*
 * Asks before quitting when Escape is pressed on the chooser. The methods share `open`: Open shows
 * the dialog and pushes its input layer, Close undoes both, and Quit does nothing unless it is
 * set.
 */
#include "App/QuitConfirm.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Runtime.h"

namespace App {

void QuitConfirm::OnCreated() {
    Common::Assertion::NotNull(chooser, this);
    Common::Assertion::NotNull(dialog, this);
    Common::Assertion::NotNull(layers, this);
    if (Engine::SceneObject* root = dialog.Get()) {
        root->SetActive(false);
    }
}

void QuitConfirm::OnFrame() {
    const Engine::SceneObject* shown = chooser.Get();
    const bool showingNow = shown && shown->ActiveSelf();
    // Escape counts only if the chooser was already showing on the previous frame, so a press on
    // the very frame it appears is ignored.
    const bool wasShowing = chooserShown;
    chooserShown = showingNow;
    if (open && !showingNow) {
        Close(); // a game was started from under it (the developer overlay)
        return;
    }
    if (!wasShowing || !showingNow || !Engine::Keyboard::PressedThisFrame(Engine::Key::Escape) ||
        Engine::Keyboard::TextInputWanted()) {
        return;
    }
    if (open) {
        Close();
    } else {
        Open();
    }
}

void QuitConfirm::Open() {
    const Engine::SceneObject* shown = chooser.Get();
    if (!asks || open || !shown || !shown->ActiveSelf()) {
        return;
    }
    // Both are looked up before `open` is set, so a missing one leaves the state closed.
    Engine::SceneObject* root = dialog.Get();
    Common::InputLayerStack* stack = layers.Get();
    if (!root || !stack) {
        return;
    }
    open = true;
    root->SetActive(true);
    if (auto* layer = root->GetComponent<Common::InputLayer>()) {
        stack->Push(*layer);
    }
}

void QuitConfirm::Close() {
    if (!open) {
        return;
    }
    // Cleared before the dialog is looked up, so a dialog that is gone cannot leave the state
    // stuck open.
    open = false;
    Engine::SceneObject* root = dialog.Get();
    if (!root) {
        return;
    }
    if (Common::InputLayerStack* stack = layers.Get()) {
        if (auto* layer = root->GetComponent<Common::InputLayer>()) {
            stack->RemoveFromTop(*layer);
        }
    }
    root->SetActive(false);
}

void QuitConfirm::Quit() {
    if (!open) {
        return;
    }
    Engine::Runtime::Current().Quit();
}

} // namespace App
