#pragma once

#include "CommonCore/Registrations.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Game/Shared/PlaySoundEffect.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Game {

struct SoundEffectEntry {
    std::string id;
    Engine::AudioClipRef clip;
    float volumeScale = 1.0f;
};

// Plays every requested sound effect once on its own audio source; effects overlap.
class SoundEffectManager : public Engine::Component {
public:
    std::vector<SoundEffectEntry> soundEffects;

    // Plays the entry of the id; an id the table lacks is an error and nothing plays.
    void PlaySoundEffect(const Game::PlaySoundEffect& parameter);

protected:
    void OnCreated() override;

private:
    Engine::Weak<Engine::AudioSource> source;
    std::unordered_map<std::string, SoundEffectEntry> map;
    Common::Registrations registrations;
};

} // namespace Game
