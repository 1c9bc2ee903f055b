#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/Voter/QuorlanController.h"

#include <cstdint>

namespace Game {

// The voter game's music, switched as the porridge game's is: the main-game clip from the start of
// every play, the intro/end clip when a play ends. The controller has no signals for these, so the
// handler watches it each frame (created after it, it sees a change in the frame it happens).
class VoterMusicHandler : public Engine::Component {
public:
    Engine::Weak<QuorlanController> controller;
    Engine::AudioClipRef introOrEndClip;
    Engine::AudioClipRef mainGameClip;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void PlayClip(const Engine::AudioClipRef& clip);

    Engine::Weak<Engine::AudioSource> source;
    int32_t seenPlays = 0;
    bool seenEnded = false;
};

} // namespace Game
