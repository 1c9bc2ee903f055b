/*
 * Turns play and stop requests into voices of AudioMixer, which keeps the playing position; a
 * source has one current main voice, with one-shots sounding over it.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioMixer.h"

namespace Engine {

void AudioSource::Play() {
    // A null clip goes through too: CrossFade then fades the old tune to silence.
    if (crossFadeSeconds > 0.0f) {
        AudioMixer::CrossFade(*this, clip, crossFadeSeconds);
        return;
    }
    AudioMixer::StopVoices(*this, true);
    if (clip) {
        AudioMixer::StartVoice(*this, clip, false, 1.0f);
    }
}

void AudioSource::Stop() {
    AudioMixer::StopVoices(*this, true);
}

bool AudioSource::IsPlaying() const {
    return AudioMixer::MainVoiceOf(*this, nullptr) != nullptr;
}

// Stays 0 without a main voice; one fading out does not count.
float AudioSource::PlaybackTime() const {
    float position = 0.0f;
    AudioMixer::MainVoiceOf(*this, &position);
    return position;
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (oneShot) {
        AudioMixer::StartVoice(*this, std::move(oneShot), true, volumeScale);
    }
}

// Unlike Stop, this ends one-shots too.
void AudioSource::OnDisabled() {
    AudioMixer::StopVoices(*this, false);
}
void AudioSource::OnDestroying() {
    AudioMixer::StopVoices(*this, false);
}

} // namespace Engine
