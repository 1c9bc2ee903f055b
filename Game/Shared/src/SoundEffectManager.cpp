/*
 * Plays one-shot sound effects by id. Creation indexes the configured entries by id before the
 * play signal is listened for; each signal then looks its id up in that index and plays the clip
 * at the entry's own volume scale, on the one audio source held here.
 */
#include "Game/Shared/SoundEffectManager.h"

#include "Common.Components/ComponentExtensions.h"
#include "CommonCore/FrameworkError.h"
#include "Game/Shared/CommonSignals.h"

namespace Game {

void SoundEffectManager::OnCreated() {
    source = Engine::Weak<Engine::AudioSource>(
        Common::ComponentExtensions::GetRequiredComponent<Engine::AudioSource>(*this));
    for (const SoundEffectEntry& entry : soundEffects) {
        map[entry.id] = entry; // a later entry of the same id wins
    }
    registrations.Add(CommonSignals::PLAY_SOUND_EFFECT,
                      Common::Signal::TypedSignal<Game::PlaySoundEffect>::SignalListener::Bind<
                          &SoundEffectManager::PlaySoundEffect>(this));
}

void SoundEffectManager::PlaySoundEffect(const Game::PlaySoundEffect& parameter) {
    auto found = map.find(parameter.id);
    // An unknown id throws before the source is looked at, so it is reported even when nothing
    // could play.
    if (found == map.end()) {
        throw Common::FrameworkError("The sound effect \"" + parameter.id + "\" is not in the sound table.");
    }
    if (Engine::AudioSource* audio = source.Get()) {
        audio->PlayOneShot(found->second.clip, found->second.volumeScale);
    }
}

} // namespace Game
