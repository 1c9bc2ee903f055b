#pragma once

#include "Engine/Core/Component.h"

namespace App {

// The keys of the whole application, read from the keyboard like every other key, so that a window, the
// page and a script played headless all answer them alike:
//  - Esc (or a phone's back key) leaves a game's title or end screen for the chooser. During a play it
//    is the pause menu's and on the chooser the quit question's: both read it themselves.
//  - M mutes and unmutes, as the speaker button does.
// Neither while a text field takes typing: the keys are the field's.
//
// Lives on the boot scene's first object, so that it runs before the games' components (creation order)
// and sees a text field's focus as the frame found it.
class ShellKeys : public Engine::Component {
protected:
    void OnFrame() override;
};

} // namespace App
