#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/UiImage.h"

#include <string>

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
    // In a game, which asks for every sound through CommonSignals::PLAY_SOUND_EFFECT: the click's id
    // there, in place of clickClip and clickSource.
    std::string clickSoundId;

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
