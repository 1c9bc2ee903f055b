#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AudioSource;

// Mixes what the audio sources play into stereo float samples at AudioClip::SAMPLE_RATE.
// Main thread only: platforms pull each frame's samples when they present the frame.
class AudioMixer {
public:
    struct Started {
        std::string clipName;
        float volume;
        bool oneShot;
    };

    // Adds the next frameCount stereo frames (left, right interleaved) into out, which the caller zeroes.
    // The sum goes through a limiter: it never comes out louder than 0.9 and is never clipped flat.
    static void Mix(float* out, int frameCount);
    // Plays the next frameCount frames on where nobody listens: every voice moves on, fades and ends
    // exactly as Mix would move it, but no sample is read or summed.
    static void Advance(int frameCount);
    // Samples for one frame of seconds; keeps the fraction for the next frame so no time is lost.
    static int FramesFor(float seconds);

    static void SetMuted(bool value);
    static bool IsMuted();
    static void SetMasterVolume(float value);

    // What was started, oldest first (the last 256), for tests and scripts.
    static const std::vector<Started>& History();
    static void ClearHistory();
    static size_t ActiveVoiceCount();

    // Used by AudioSource.
    static void StartVoice(AudioSource& source, AudioClipRef clip, bool oneShot, float volumeScale);
    static void StopVoices(const AudioSource& source, bool mainOnly);
    // Replaces the source's main clip: the one playing falls silent over seconds while the new one
    // rises from its beginning over the same time. With nothing playing, the new clip starts at once.
    static void CrossFade(AudioSource& source, AudioClipRef clip, float seconds);
    static const void* MainVoiceOf(const AudioSource& source, float* positionSeconds);
    static void Reset();

private:
    static void Limit(float* out, int frameCount);
};

} // namespace Engine
