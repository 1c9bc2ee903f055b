/*
 * Switches one audio source between two clips by polling the controller and comparing its play
 * count and ended flag with the values last seen, so a clip starts once per change.
 */
#include "Game/Voter/VoterMusicHandler.h"

#include "Common.Components/ComponentExtensions.h"
#include "CommonCore/Assertion.h"

namespace Game {

using Common::Assertion;

void VoterMusicHandler::OnCreated() {
    Assertion::NotNull(controller, this);
    Assertion::NotNull(introOrEndClip.get(), this);
    Assertion::NotNull(mainGameClip.get(), this);
    source = Engine::Weak<Engine::AudioSource>(
        Common::ComponentExtensions::GetRequiredComponent<Engine::AudioSource>(*this));
    // Starting from the current values keeps the first frame from taking existing state for a
    // change.
    if (const QuorlanController* game = controller.Get()) {
        seenPlays = game->Plays();
        seenEnded = game->GameEnded();
    }
}

void VoterMusicHandler::OnFrame() {
    const QuorlanController* game = controller.Get();
    if (!game) {
        return;
    }
    if (game->Plays() != seenPlays) {
        seenPlays = game->Plays();
        PlayClip(mainGameClip);
    }
    if (game->GameEnded() && !seenEnded) {
        PlayClip(introOrEndClip);
    }
    // Copied each frame, so a flag back at false re-arms the end clip.
    seenEnded = game->GameEnded();
}

void VoterMusicHandler::PlayClip(const Engine::AudioClipRef& clip) {
    if (Engine::AudioSource* audio = source.Get()) {
        audio->clip = clip;
        audio->Play();
    }
}

} // namespace Game
