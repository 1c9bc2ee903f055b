#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Ui/UiRect.h"

#include <vector>

namespace Engine {

// A UI button. A press and release on it runs the operations bound to it, in binding order.
// Bindings name a component and one of its operations; a binding whose component has gone is skipped.
// While held it is drawn shaded and a little smaller, its children with it; a click plays its canvas's
// click sound (UiCanvas::clickClip) unless the button plays a sound of its own. A button on a screen
// that is still sliding in or out (it or an object above it plays a clip that does not loop) takes no
// press: a tap meant for the play that just ended does not land on it.
class UiButton : public Component {
public:
    using Operation = void (*)(Component& target);

    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    // Size while held, as a share of the button's, about its centre.
    float pressedScale = 0.94f;
    // False for a button whose bound operation plays its own sound.
    bool playsCanvasClick = true;
    // The screen's main button (Start, Play again): Enter presses it while no focus ring shows, and the
    // ring starts on it (UiKeyFocus).
    bool isDefault = false;
    // A panel's close button (Done, Back): Esc presses it while a tap could reach it, and nothing else
    // of the frame sees that Esc.
    bool isCancel = false;
    // What the focus ring goes round, when not the button itself (the card of a tap-anywhere screen).
    Weak<UiRect> focusFrame;

    // Binds a member operation of a component: button.Bind<&LugawController::StartGame>(controller).
    template <auto Method, typename T> void Bind(T& target) {
        bindings.push_back({Weak<Component>(static_cast<Component&>(target)),
                            [](Component& c) { (static_cast<T&>(c).*Method)(); }});
    }
    void Bind(Component& target, Operation operation) {
        bindings.push_back({Weak<Component>(target), operation});
    }
    void ClearBindings() { bindings.clear(); }
    size_t BindingCount() const { return bindings.size(); }

    // Runs the bound operations (what a click does).
    void Click();
    bool IsHeld() const { return held; }
    // A key on the focused button, as a press and a release of the pointer: KeyPress holds it (false,
    // and nothing held, where a press would not take); KeyRelease lets it go and, with click, clicks it
    // with its canvas's click unless its screen has started moving meanwhile.
    bool KeyPress();
    void KeyRelease(bool click);
    // Whether it or an object above it plays a clip that does not loop.
    bool OnAMovingScreen() const;

protected:
    void OnPointerPressed() override;
    void OnPointerReleased() override;
    void OnDisabled() override { held = false; }

private:
    // The click of a release that counts: the canvas's sound, then the bound operations.
    void ClickWithSound();

    struct Binding {
        Weak<Component> target;
        Operation operation;
    };
    std::vector<Binding> bindings;
    bool held = false;
};

} // namespace Engine
