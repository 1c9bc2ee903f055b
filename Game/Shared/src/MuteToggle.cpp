/*
 * Switches the mixer's mute and keeps an icon in step with it. The mixer holds the only real
 * state; shownMuted just remembers what the icon last showed, so a mute changed elsewhere is
 * picked up on the next frame.
 */
#include "Game/Shared/MuteToggle.h"

#include "CommonCore/Assertion.h"
#include "Engine/Audio/AudioMixer.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlaySoundEffect.h"

namespace Game {

using Common::Assertion;

void MuteToggle::OnCreated() {
    Assertion::NotNull(icon, this);
    Assertion::NotNull(soundOnSprite.get(), this);
    Assertion::NotNull(soundOffSprite.get(), this);
    ShowState();
}

void MuteToggle::Toggle() {
    Engine::AudioMixer::SetMuted(!Engine::AudioMixer::IsMuted());
    // Asked after the switch, so the click sounds on unmuting only. A sound id takes precedence
    // over the toggle's own source and clip.
    if (!Engine::AudioMixer::IsMuted() && !clickSoundId.empty()) {
        CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(clickSoundId));
    } else if (!Engine::AudioMixer::IsMuted()) {
        if (Engine::AudioSource* source = clickSource.Get()) {
            source->PlayOneShot(clickClip);
        }
    }
    ShowState();
}

void MuteToggle::OnFrame() {
    if (Engine::AudioMixer::IsMuted() != shownMuted) {
        ShowState();
    }
}

void MuteToggle::ShowState() {
    shownMuted = Engine::AudioMixer::IsMuted();
    if (Engine::UiImage* image = icon.Get()) {
        image->sprite = shownMuted ? soundOffSprite : soundOnSprite;
    }
}

} // namespace Game
