#pragma once

#include "Engine/Core/Component.h"

#include <vector>

namespace Engine {

class SceneObject;

// The UI reached with the keyboard. Every control that a tap at its centre would reach now (a button
// that takes presses, a slider with a key step, a text field) joins the focus order by its place on
// the screen: rows from the top, each row from the left. A control that is hidden, off the screen or
// under something else that takes the tap there (the shade of a panel or menu on top) is not in it, so
// the screen on top takes the keys and nothing needs to list its buttons.
//
// Tab and Shift+Tab step through the order (round at its ends), the arrow keys go to the nearest
// control that way. Enter or Space presses the focused button as a tap does: held for HOLD_SECONDS,
// then clicked with its canvas's click; on a text field they give it the typing. Left and Right move a
// focused slider. The focus ring shows once one of these keys was used, follows its control wherever
// it moves and hides again at the next tap. While it is hidden, Enter (or Space) presses the default
// button of the screen on top (UiButton::isDefault), where a tap could reach one. While a text field
// has the typing its keys are its own (Enter ends the edit): only Tab, Shift+Tab, Up and Down leave it.
// Esc presses a close button (UiButton::isCancel) that a tap could reach, and is then nobody else's.
// When the focused control goes (hidden, or covered by a panel), the ring goes back to the control it
// left for the panel, else to the default button or the first control.
//
// One per runtime, on an object that stays for the whole run and is made before the screens, so that
// it reads the keys before the components made after it.
class UiKeyFocus : public Component {
public:
    static constexpr float HOLD_SECONDS = 0.1f;
    // Thickness of each of the ring's two bands (dark outside, light inside), in canvas units.
    static constexpr float RING_BAND = 4.0f;

    // The control the ring is drawn around, or nullptr while it is hidden; asked after a change of the
    // screens, it has already moved on.
    static const SceneObject* RingObject();
    // The focused control (the ring's, or the text field that has the typing), or nullptr.
    static SceneObject* Focused();
    // The focus order as it stands now.
    static void FocusOrder(std::vector<SceneObject*>& out);
    // Whether a tap at the control's centre would reach it now.
    static bool IsReachable(const SceneObject& object);

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroying() override;
};

} // namespace Engine
