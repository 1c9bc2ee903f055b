/*
 * Sends the configured sound id over the shared PLAY_SOUND_EFFECT signal on each Dispatch; the id
 * is asserted non-empty at creation.
 */
#include "Game/Shared/PlaySoundEffectDispatcher.h"

#include "CommonCore/Assertion.h"
#include "Game/Shared/CommonSignals.h"

namespace Game {

using Common::Assertion;

void PlaySoundEffectDispatcher::OnCreated() {
    Assertion::NotEmpty(soundEffectId, this);
}

void PlaySoundEffectDispatcher::Dispatch() {
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(Game::PlaySoundEffect(soundEffectId));
}

} // namespace Game
