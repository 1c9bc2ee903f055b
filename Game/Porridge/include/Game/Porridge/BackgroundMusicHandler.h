#pragma once

#include "Common.Components/Signal/SignalHandlerComponent.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"

namespace Game {

// Plays the main-game music from every reset and the intro/end music when a play ends.
class BackgroundMusicHandler : public Common::Signal::SignalHandlerComponent {
public:
    Engine::AudioClipRef introOrEndClip;
    Engine::AudioClipRef mainGameClip;

protected:
    void OnCreated() override;

private:
    void OnResetGame(const Common::Signal::ISignalParameters* parameters);
    void OnGameEnded(const Common::Signal::ISignalParameters* parameters);
    void PlayClip(const Engine::AudioClipRef& clip);

    Engine::Weak<Engine::AudioSource> source;
};

} // namespace Game
