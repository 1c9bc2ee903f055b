/*
 * Switches the music between two clips on one audio source: a reset starts the main clip, the end
 * of a play starts the intro-or-end clip. OnCreated finds the source and registers both listeners
 * but starts no clip itself, so the first change comes with the first signal.
 */
#include "Game/Porridge/BackgroundMusicHandler.h"

#include "Common.Components/ComponentExtensions.h"
#include "CommonCore/Assertion.h"
#include "Game/Porridge/LugawSignals.h"

namespace Game {

using Common::Assertion;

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
        // The one source holds one clip at a time, so the clip has to be replaced before Play.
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
