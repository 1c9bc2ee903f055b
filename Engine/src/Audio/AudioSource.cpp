#include "Engine/Audio/AudioSource.h"

#include "Engine/Core/Time.h"

#include <cmath>

namespace Engine {

void AudioSource::Play() {
    playbackTime = 0.0f;
    playing = clip != nullptr;
}

void AudioSource::Stop() {
    playing = false;
    playbackTime = 0.0f;
}

void AudioSource::OnFrame() {
    if (!playing) {
        return;
    }
    if (!clip) {
        // The clip was taken away while playing: nothing is left to play.
        Stop();
        return;
    }
    playbackTime += Time::DeltaTime();
    if (playbackTime < clip->length) {
        return;
    }
    if (loop && clip->length > 0.0f) {
        playbackTime = std::fmod(playbackTime, clip->length);
    } else {
        Stop();
    }
}

} // namespace Engine
