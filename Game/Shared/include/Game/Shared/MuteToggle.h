#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/UiImage.h"

namespace Game {

// The on-screen mute button: a press turns all sound off or on again, and its icon always shows
// the state, also when the M key changed it.
class MuteToggle : public Engine::Component {
public:
    Engine::Weak<Engine::UiImage> icon;
    Engine::SpriteRef soundOnSprite;
    Engine::SpriteRef soundOffSprite;
    // Heard when a press turns the sound back on (a press that mutes is answered by the icon alone).
    Engine::AudioClipRef clickClip;
    // Where the click plays: a source that stays active when the button's screen goes.
    Engine::Weak<Engine::AudioSource> clickSource;

    // Bound to the button.
    void Toggle();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void ShowState();

    bool shownMuted = false;
};

} // namespace Game
