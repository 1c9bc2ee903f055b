#include "Engine/Audio/AudioMixer.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Runtime.h"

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
    // A cross-fade: the voice rises over fadeIn samples from its start; a replaced main voice keeps
    // playing and falls over fadeOut samples (fadeOutDone of them passed), then ends.
    size_t fadeIn = 0;
    size_t fadeInDone = 0;
    size_t fadeOut = 0;
    size_t fadeOutDone = 0;
    bool fading = false;
};

// Gain of a cross-fade after `done` of `total` samples: a quarter sine (equal power), so that two
// unrelated tunes keep their loudness through the change.
float FadeUp(size_t done, size_t total) {
    if (done >= total) {
        return 1.0f;
    }
    return std::sin(1.57079633f * static_cast<float>(done) / static_cast<float>(total));
}

constexpr size_t HISTORY_LIMIT = 256;
// The loudest the mix may come out. Many effects at once are turned down together to stay below it
// instead of being clipped flat.
constexpr float LIMIT = 0.9f;
// How fast the limiter lets the level back up once a loud moment has passed: slow enough that the
// gain does not follow the wave within a cycle.
constexpr float LIMITER_RELEASE_SECONDS = 0.25f;

struct MixerState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Mixer;
    // The history's room is taken at once, so that a runtime's first minutes of sound allocate no more
    // than its later ones.
    MixerState() { history.reserve(HISTORY_LIMIT); }
    std::vector<Voice> voices;
    std::vector<AudioMixer::Started> history;
    bool muted = false;
    float master = 1.0f;
    double fraction = 0.0;
    // The limiter's envelope: the recent peak, falling slowly, that sets the master's gain.
    float envelope = 0.0f;
    // The envelope's fall per sample.
    const float release =
        std::exp(-1.0f / (LIMITER_RELEASE_SECONDS * static_cast<float>(AudioClip::SAMPLE_RATE)));
};

MixerState& State() {
    return Runtime::StateOf<MixerState>();
}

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

void AudioMixer::CrossFade(AudioSource& source, AudioClipRef clip, float seconds) {
    const size_t samples = static_cast<size_t>(std::max(seconds, 0.0f) * AudioClip::SAMPLE_RATE);
    ObjectId id = source.Id();
    MixerState& s = State();
    // Only one tune fades out at a time: an older fade still running is dropped.
    std::erase_if(s.voices, [&](const Voice& v) { return v.source.Id() == id && v.fading; });
    bool replaced = false;
    for (Voice& v : s.voices) {
        if (v.source.Id() == id && !v.oneShot && samples > 0) {
            // Falls from where it stands now, so a tune still rising does not jump up first.
            float now = FadeUp(v.fadeInDone, v.fadeIn);
            v.fading = true;
            v.fadeOut = samples;
            v.fadeOutDone =
                static_cast<size_t>((1.0f - std::asin(now) / 1.57079633f) * static_cast<float>(samples));
            replaced = true;
        }
    }
    if (!replaced) {
        StopVoices(source, true);
    }
    if (!clip) {
        return;
    }
    StartVoice(source, std::move(clip), false, 1.0f);
    if (replaced) {
        s.voices.back().fadeIn = samples;
    }
}

const void* AudioMixer::MainVoiceOf(const AudioSource& source, float* positionSeconds) {
    ObjectId id = source.Id();
    for (const Voice& v : State().voices) {
        if (v.source.Id() == id && !v.oneShot && !v.fading) {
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
            if (v.fading) {
                v.clip = nullptr; // nothing to hear fade
                continue;
            }
            // A clip without samples still takes its length to play out.
            v.position += static_cast<size_t>(frameCount);
            if (static_cast<float>(v.position) >= v.clip->length * AudioClip::SAMPLE_RATE && !loop) {
                v.clip = nullptr;
            }
            continue;
        }
        for (int f = 0; f < frameCount && v.position < samples.size(); ++f) {
            float fade = 1.0f;
            if (v.fadeInDone < v.fadeIn) {
                fade = FadeUp(v.fadeInDone++, v.fadeIn);
            }
            if (v.fading) {
                if (v.fadeOutDone >= v.fadeOut) {
                    v.position = samples.size();
                    break;
                }
                fade *= FadeUp(v.fadeOut - v.fadeOutDone++, v.fadeOut);
            }
            float sample = samples[v.position++] * gain * fade;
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
    Limit(out, frameCount);
}

void AudioMixer::Advance(int frameCount) {
    MixerState& s = State();
    const auto frames = static_cast<size_t>(std::max(frameCount, 0));
    for (Voice& v : s.voices) {
        const AudioSource* source = v.source.Get();
        if (!source || !v.clip) {
            v.clip = nullptr;
            continue;
        }
        const size_t size = v.clip->samples.size();
        const bool loop = !v.oneShot && source->loop;
        if (size == 0) {
            if (v.fading) {
                v.clip = nullptr;
                continue;
            }
            v.position += frames;
            if (static_cast<float>(v.position) >= v.clip->length * AudioClip::SAMPLE_RATE && !loop) {
                v.clip = nullptr;
            }
            continue;
        }
        // As Mix: a voice plays until the frames or (unless it loops) its samples run out; a fading one
        // also until its fade is over, and ends at the next frame it would have played.
        size_t played = loop ? frames : std::min(frames, size - std::min(v.position, size));
        bool faded = false;
        if (v.fading) {
            const size_t left = v.fadeOut - std::min(v.fadeOutDone, v.fadeOut);
            if (left < played) {
                played = left;
                faded = true;
            }
            v.fadeOutDone += played;
        }
        v.fadeInDone = std::max(v.fadeInDone, std::min(v.fadeIn, v.fadeInDone + played));
        v.position = loop ? (v.position + played) % size : v.position + played;
        if (faded || v.position >= size) {
            v.clip = nullptr;
        }
    }
    std::erase_if(s.voices, [](const Voice& v) { return !v.clip; });
}

void AudioMixer::Limit(float* out, int frameCount) {
    // A peak limiter on the master: the envelope jumps up to any louder sample at once and falls back
    // slowly, and the gain keeps envelope × gain at LIMIT. Below LIMIT nothing changes.
    MixerState& s = State();
    const float release = s.release;
    float envelope = s.envelope;
    for (int f = 0; f < frameCount; ++f) {
        float& left = out[2 * f];
        float& right = out[2 * f + 1];
        float level = std::max(std::fabs(left), std::fabs(right));
        envelope = std::max(level, envelope * release);
        if (envelope > LIMIT) {
            float gain = LIMIT / envelope;
            left *= gain;
            right *= gain;
        }
    }
    // Not a number would stick in the envelope forever.
    s.envelope = std::isfinite(envelope) ? envelope : 0.0f;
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
    s.envelope = 0.0f;
}

} // namespace Engine
