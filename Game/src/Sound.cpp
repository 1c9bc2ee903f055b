/*
 * Turns game signals into sound. A dispatcher component sends a sound id through
 * PLAY_SOUND_EFFECT, and the manager looks the id up in its map and plays the clip once; the music
 * handler changes its clip when the game is reset or ends. Manager and music handler both find
 * their audio source at creation and hold it weakly.
 */
#include "Common.Components/ComponentExtensions.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/FrameworkError.h"
#include "Game/BackgroundMusicHandler.h"
#include "Game/CommonSignals.h"
#include "Game/LugawSignals.h"
#include "Game/SoundEffectManager.h"

namespace Game {

using Common::Assertion;

void SoundEffectManager::OnCreated() {
    source = Engine::Weak<Engine::AudioSource>(
        Common::ComponentExtensions::GetRequiredComponent<Engine::AudioSource>(*this));
    // The map is filled here, at creation, so soundEffects must be complete before OnCreated runs.
    for (const SoundEffectEntry& entry : soundEffects) {
        map[entry.id] = entry; // a later entry of the same id wins
    }
    registrations.Add(CommonSignals::PLAY_SOUND_EFFECT,
                      Common::Signal::TypedSignal<Game::PlaySoundEffect>::SignalListener::Bind<
                          &SoundEffectManager::PlaySoundEffect>(this));
}

void SoundEffectManager::PlaySoundEffect(const Game::PlaySoundEffect& parameter) {
    auto found = map.find(parameter.id);
    if (found == map.end()) {
        // An unknown id throws, whereas an audio source that is gone is passed over in silence
        // below.
        throw Common::FrameworkError("The sound effect \"" + parameter.id + "\" is not in the sound table.");
    }
    if (Engine::AudioSource* audio = source.Get()) {
        audio->PlayOneShot(found->second.clip, found->second.volumeScale);
    }
}

void PlaySoundEffectDispatcher::OnCreated() {
    // Checks only that an id is set; whether the sound table has it shows when the signal is
    // handled.
    Assertion::NotEmpty(soundEffectId, this);
}

void PlaySoundEffectDispatcher::Dispatch() {
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(Game::PlaySoundEffect(soundEffectId));
}

void BackgroundMusicHandler::OnCreated() {
    SignalHandlerComponent::OnCreated();
    Assertion::NotNull(introOrEndClip.get(), this);
    Assertion::NotNull(mainGameClip.get(), this);
    source = Engine::Weak<Engine::AudioSource>(
        Common::ComponentExtensions::GetRequiredComponent<Engine::AudioSource>(*this));
    AddSignalListener(
        LugawSignals::RESET_GAME,
        Common::Signal::Signal::SignalListener::Bind<&BackgroundMusicHandler::OnResetGame>(this));
    AddSignalListener(
        LugawSignals::GAME_ENDED,
        Common::Signal::Signal::SignalListener::Bind<&BackgroundMusicHandler::OnGameEnded>(this));
}

void BackgroundMusicHandler::PlayClip(const Engine::AudioClipRef& clip) {
    if (Engine::AudioSource* audio = source.Get()) {
        // The clip is set before Play, which takes no clip itself and so depends on this field.
        audio->clip = clip;
        audio->Play();
    }
}

void BackgroundMusicHandler::OnResetGame(const Common::Signal::ISignalParameters*) {
    PlayClip(mainGameClip);
}
void BackgroundMusicHandler::OnGameEnded(const Common::Signal::ISignalParameters*) {
    PlayClip(introOrEndClip);
}

} // namespace Game
