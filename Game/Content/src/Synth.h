#pragma once

// A tiny synthesizer for the game's sounds: oscillators, envelopes, filters, and a buffer that notes
// are mixed into. A loop's buffer is circular, so a note still ringing at the end carries on at the
// start and the loop joins without a click.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Game::Content::Synth {

inline constexpr int RATE = 48000;
inline constexpr float TAU = 6.28318530718f;

inline float MidiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Attack, decay to the sustain level while held, release after `held` seconds.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;

    float At(float t, float held) const {
        if (t >= held) {
            float after = t - held;
            return after >= release ? 0.0f : Level(held) * (1.0f - after / release);
        }
        return Level(t);
    }
    float Length(float held) const { return held + release; }

private:
    float Level(float u) const {
        if (u < attack) {
            return u / attack;
        }
        u -= attack;
        return u < decay ? 1.0f - (1.0f - sustain) * (u / decay) : sustain;
    }
};

// Exponential fall from 1 after a short linear attack: plucks, bells, drums.
inline float Pluck(float t, float attack, float decayPerSecond) {
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) * decayPerSecond);
}

// One cycle of a waveform, read with linear interpolation at a phase in cycles.
class Wavetable {
public:
    static constexpr int SIZE = 2048;

    template <class F> explicit Wavetable(F f) {
        for (int i = 0; i <= SIZE; ++i) {
            table[static_cast<size_t>(i)] = f(static_cast<float>(i) / SIZE);
        }
    }
    float At(float phase) const {
        int whole = static_cast<int>(phase);
        whole -= phase < static_cast<float>(whole) ? 1 : 0;
        float p = (phase - static_cast<float>(whole)) * SIZE;
        int i = std::min(static_cast<int>(p), SIZE - 1);
        float f = p - static_cast<float>(i);
        return table[static_cast<size_t>(i)] +
               (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * f;
    }

private:
    std::array<float, SIZE + 1> table{};
};

// Square and saw hold a few harmonics only, which is all our pitches need and keeps them free of
// aliasing.
const Wavetable& SineTable();
const Wavetable& SquareTable();
const Wavetable& SawTable();

inline float Sine(float phase) {
    static const Wavetable& table = SineTable();
    return table.At(phase);
}
inline float Square(float phase) {
    static const Wavetable& table = SquareTable();
    return table.At(phase);
}
inline float Saw(float phase) {
    static const Wavetable& table = SawTable();
    return table.At(phase);
}
inline float Triangle(float phase) {
    int whole = static_cast<int>(phase);
    whole -= phase < static_cast<float>(whole) ? 1 : 0;
    float p = phase - static_cast<float>(whole);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

// A sine at a fixed pitch by recurrence, y[n] = 2 cos(w) y[n-1] - y[n-2]: two multiplies a sample.
// Kept in double so that a low note holds its level over a few seconds.
class SineOsc {
public:
    explicit SineOsc(float hz, float phase = 0.0f) {
        double w = static_cast<double>(TAU) * hz / RATE;
        double start = static_cast<double>(TAU) * phase;
        k = 2.0 * std::cos(w);
        y1 = std::sin(start - w);
        y2 = std::sin(start - 2.0 * w);
    }
    float Next() {
        double y = k * y1 - y2;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }

private:
    double k;
    double y1;
    double y2;
};

// The same curve as Pluck, one sample at a time with a multiply instead of an exp.
class Decay {
public:
    Decay(float attack, float perSecond)
        : attackSamples(std::max(1, static_cast<int>(attack * RATE))), k(std::exp(-perSecond / RATE)) {}
    float Next() {
        if (n < attackSamples) {
            return static_cast<float>(n++) / static_cast<float>(attackSamples);
        }
        float v = level;
        level *= k;
        return v;
    }

private:
    int attackSamples;
    int n = 0;
    float k;
    float level = 1.0f;
};

// Deterministic white noise in -1..1.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    float Next();

private:
    uint32_t state;
};

// Chamberlin state-variable filter: low-, band- and high-pass from one state.
class Svf {
public:
    void Set(float cutoffHz, float resonance);
    void Process(float x);
    float low = 0.0f;
    float band = 0.0f;
    float high = 0.0f;

private:
    float f = 0.1f;
    float q = 1.0f;
};

class Buffer {
public:
    // Where the samples live: on the heap, so that Take can hand them to a clip, or mapped from the
    // system and given back whole when the buffer goes, for one that is added into another and dropped:
    // made on a helper thread, it leaves no freed pages behind in that thread's heap.
    enum class Storage { Heap, Mapped };

    Buffer(float seconds, bool circular);
    explicit Buffer(int samples, bool circular, Storage storage = Storage::Heap);
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    int Size() const { return static_cast<int>(samples.size()); }
    // Adds `value(k)` at sample `first + k` for k = 0..count-1, calling it for every k in order; a
    // circular buffer wraps, a plain one drops what falls outside.
    template <class F> void Mix(int first, int count, F value) {
        int n = Size();
        if (circular) {
            int at = ((first % n) + n) % n;
            for (int k = 0; k < count; ++k) {
                samples[static_cast<size_t>(at)] += value(k);
                at = at + 1 == n ? 0 : at + 1;
            }
            return;
        }
        for (int k = 0; k < count; ++k) {
            float v = value(k);
            int at = first + k;
            if (at >= 0 && at < n) {
                samples[static_cast<size_t>(at)] += v;
            }
        }
    }
    float& operator[](int i) { return samples[static_cast<size_t>(i)]; }

    // Scales so that the loudest sample is `peak`.
    void Normalize(float peak);
    // Fades the first and last few milliseconds so that a one-shot starts and ends at rest.
    void FadeEdges(float seconds);
    // A feedback echo; on a circular buffer the echoes of the end come round at the start.
    void Echo(float delaySeconds, float feedback, float mix);

    // The samples, for a clip; the buffer is empty afterwards.
    std::vector<float> Take();

private:
    struct Unmap {
        size_t bytes;
        void operator()(float* p) const;
    };

    std::vector<float> heap;
    std::unique_ptr<float, Unmap> mapped;
    std::span<float> samples;
    bool circular;
};

// Renders `seconds` of `voice(t)` (t in seconds from the note's start) into the buffer from `start`.
template <class Voice> void Render(Buffer& out, float start, float seconds, Voice voice) {
    constexpr float STEP = 1.0f / RATE;
    out.Mix(static_cast<int>(std::lround(start * RATE)), static_cast<int>(seconds * RATE),
            [&](int k) { return voice(static_cast<float>(k) * STEP); });
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line of one period.
void PluckedString(Buffer& out, float start, float hz, float seconds, float gain, float brightness,
                   uint32_t seed);

} // namespace Game::Content::Synth
