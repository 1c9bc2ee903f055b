#pragma once

#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputLayerStack.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

namespace App {

// Asks before the game closes: Esc on the chooser, or its Quit button, opens the dialog "QuitConfirm"
// ("Quit?" with Yes and No), a modal input layer pushed over the chooser's layer; Yes ends the run, No
// or Esc again closes it. Esc counts only when the chooser was already showing in the frame before, so
// that the Esc that left a game for the chooser does not also ask.
//
// Lives on an object that stays active.
class QuitConfirm : public Engine::Component {
public:
    // Set by the builder.
    Engine::Weak<Engine::SceneObject> chooser;
    Engine::Weak<Engine::SceneObject> dialog; // carries the modal InputLayer
    Engine::Weak<Common::InputLayerStack> layers;
    // False where the game cannot close itself (the page): the question never opens.
    bool asks = true;

    // Bound to the chooser's Quit button; nothing while it is open or the chooser is hidden.
    void Open();
    // Bound to No.
    void Close();
    // Bound to Yes: the run ends after this frame.
    void Quit();

    bool IsOpen() const { return open; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    bool open = false;
    bool chooserShown = false;
};

} // namespace App
