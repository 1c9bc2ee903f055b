#include "Engine/Audio/AudioMixer.h"

#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct Voice {
    Weak<AudioSource> source;
    AudioClipRef clip;
    size_t position = 0; // in samples of the clip
    float volumeScale = 1.0f;
    bool oneShot = false;
    bool loop = false;
};

struct MixerState {
    std::vector<Voice> voices;
    std::vector<AudioMixer::Started> history;
    bool muted = false;
    float master = 1.0f;
    double fraction = 0.0;
};

MixerState& State() {
    static MixerState state;
    return state;
}

constexpr size_t HISTORY_LIMIT = 256;

} // namespace

void AudioMixer::StartVoice(AudioSource& source, AudioClipRef clip, bool oneShot, float volumeScale) {
    MixerState& s = State();
    if (s.history.size() >= HISTORY_LIMIT) {
        s.history.erase(s.history.begin());
    }
    s.history.push_back({clip->name, source.volume * volumeScale, oneShot});
    s.voices.push_back(
        {Weak<AudioSource>(source), std::move(clip), 0, volumeScale, oneShot, !oneShot && source.loop});
}

void AudioMixer::StopVoices(const AudioSource& source, bool mainOnly) {
    ObjectId id = source.Id();
    std::erase_if(State().voices,
                  [&](const Voice& v) { return v.source.Id() == id && (!mainOnly || !v.oneShot); });
}

const void* AudioMixer::MainVoiceOf(const AudioSource& source, float* positionSeconds) {
    ObjectId id = source.Id();
    for (const Voice& v : State().voices) {
        if (v.source.Id() == id && !v.oneShot) {
            if (positionSeconds) {
                *positionSeconds =
                    static_cast<float>(v.position) / static_cast<float>(AudioClip::SAMPLE_RATE);
            }
            return &v;
        }
    }
    return nullptr;
}

int AudioMixer::FramesFor(float seconds) {
    MixerState& s = State();
    double exact = static_cast<double>(seconds) * AudioClip::SAMPLE_RATE + s.fraction;
    double whole = std::floor(std::max(exact, 0.0));
    s.fraction = exact - whole;
    return static_cast<int>(whole);
}

void AudioMixer::Mix(float* out, int frameCount) {
    MixerState& s = State();
    for (Voice& v : s.voices) {
        const AudioSource* source = v.source.Get();
        if (!source || !v.clip) {
            v.clip = nullptr;
            continue;
        }
        const std::vector<float>& samples = v.clip->samples;
        float gain = s.muted ? 0.0f : std::clamp(source->volume * v.volumeScale, 0.0f, 1.0f) * s.master;
        bool loop = !v.oneShot && source->loop;
        if (samples.empty()) {
            // A clip without samples still takes its length to play out.
            v.position += static_cast<size_t>(frameCount);
            if (static_cast<float>(v.position) >= v.clip->length * AudioClip::SAMPLE_RATE && !loop) {
                v.clip = nullptr;
            }
            continue;
        }
        for (int f = 0; f < frameCount && v.position < samples.size(); ++f) {
            float sample = samples[v.position++] * gain;
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
            if (loop && v.position >= samples.size()) {
                v.position = 0;
            }
        }
        if (v.position >= samples.size()) {
            v.clip = nullptr; // played out (samples refers into the clip: nothing may read it after this)
        }
    }
    std::erase_if(s.voices, [](const Voice& v) { return !v.clip; });
    for (int i = 0; i < frameCount * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

void AudioMixer::SetMuted(bool value) {
    State().muted = value;
}
bool AudioMixer::IsMuted() {
    return State().muted;
}
void AudioMixer::SetMasterVolume(float value) {
    State().master = std::clamp(value, 0.0f, 1.0f);
}
const std::vector<AudioMixer::Started>& AudioMixer::History() {
    return State().history;
}
void AudioMixer::ClearHistory() {
    State().history.clear();
}
size_t AudioMixer::ActiveVoiceCount() {
    return State().voices.size();
}

void AudioMixer::Reset() {
    MixerState& s = State();
    s.voices.clear();
    s.history.clear();
    s.fraction = 0.0;
}

} // namespace Engine
