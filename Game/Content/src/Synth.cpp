#include "Synth.h"

#include <algorithm>
#include <new>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace Game::Content::Synth {

namespace {

// Harmonics 1..count with weights w(k).
template <class W> float Harmonics(float phase, int count, W weight) {
    float s = 0.0f;
    for (int k = 1; k <= count; ++k) {
        s += std::sin(TAU * phase * static_cast<float>(k)) * weight(k);
    }
    return s;
}

} // namespace

const Wavetable& SineTable() {
    static const Wavetable table([](float p) { return std::sin(TAU * p); });
    return table;
}

const Wavetable& SquareTable() {
    static const Wavetable table([](float p) {
        return 1.1f * Harmonics(p, 9, [](int k) { return k % 2 == 1 ? 1.0f / static_cast<float>(k) : 0.0f; });
    });
    return table;
}

const Wavetable& SawTable() {
    static const Wavetable table(
        [](float p) { return 0.6f * Harmonics(p, 10, [](int k) { return 1.0f / static_cast<float>(k); }); });
    return table;
}

float NoiseSource::Next() {
    state = state * 747796405u + 2891336453u;
    uint32_t word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
    word = (word >> 22u) ^ word;
    return static_cast<float>(word) / 2147483648.0f - 1.0f;
}

void Svf::Set(float cutoffHz, float resonance) {
    f = 2.0f * std::sin(3.14159265f * std::clamp(cutoffHz, 20.0f, RATE / 6.0f) / RATE);
    q = 1.0f / std::max(resonance, 0.5f);
}

void Svf::Process(float x) {
    low += f * band;
    high = x - low - q * band;
    band += f * high;
}

Buffer::Buffer(float seconds, bool isCircular)
    : heap(static_cast<size_t>(std::max(1.0f, seconds * RATE)), 0.0f), samples(heap), circular(isCircular) {}

Buffer::Buffer(int count, bool isCircular, Storage storage) : circular(isCircular) {
    const auto size = static_cast<size_t>(std::max(1, count));
#if !defined(__EMSCRIPTEN__)
    if (storage == Storage::Mapped) {
        // Mapped pages read as zeros and take memory only once written.
        const size_t bytes = size * sizeof(float);
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            throw std::bad_alloc();
        }
        mapped = std::unique_ptr<float, Unmap>(static_cast<float*>(p), Unmap{bytes});
        samples = std::span<float>(mapped.get(), size);
        return;
    }
#else
    (void)storage; // the browser has no mapping: the heap it is
#endif
    heap.assign(size, 0.0f);
    samples = heap;
}

void Buffer::Unmap::operator()(float* p) const {
#if !defined(__EMSCRIPTEN__)
    munmap(p, bytes);
#else
    (void)p;
#endif
}

std::vector<float> Buffer::Take() {
    std::vector<float> taken = mapped ? std::vector<float>(samples.begin(), samples.end()) : std::move(heap);
    heap = {};
    mapped.reset();
    samples = {};
    return taken;
}

void Buffer::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 1e-9f) {
        float k = peak / loudest;
        for (float& s : samples) {
            s *= k;
        }
    }
}

void Buffer::FadeEdges(float seconds) {
    int n = std::min(Size() / 2, static_cast<int>(seconds * RATE));
    for (int i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        samples[static_cast<size_t>(i)] *= k;
        samples[samples.size() - 1 - static_cast<size_t>(i)] *= k;
    }
}

void Buffer::Echo(float delaySeconds, float feedback, float mix) {
    const int n = Size();
    const int d = std::max(1, static_cast<int>(delaySeconds * RATE));
    // wet[i] = dry[i - d] + feedback * wet[i - d]. Round a circle the echoes of the end feed the start, so
    // a few passes let the tail settle; a one-shot needs just one. Only the last delay's worth of the wet
    // and the dry signal is kept, not a second buffer as long as the sound: the last pass adds the wet
    // in place, keeping the dry samples it still has to read.
    const int passes = circular ? 4 : 1;
    if (d > n) {
        // Longer than the buffer: a one-shot hears no echo; a circle wraps more than once, so the whole
        // wet signal is kept.
        if (!circular) {
            return;
        }
        std::vector<float> wet(samples.size(), 0.0f);
        for (int pass = 0; pass < passes; ++pass) {
            for (int i = 0; i < n; ++i) {
                const int j = i - d + n * ((d - i + n - 1) / n);
                wet[static_cast<size_t>(i)] =
                    samples[static_cast<size_t>(j)] + feedback * wet[static_cast<size_t>(j)];
            }
        }
        for (int i = 0; i < n; ++i) {
            samples[static_cast<size_t>(i)] += mix * wet[static_cast<size_t>(i)];
        }
        return;
    }
    const auto delay = static_cast<size_t>(d);
    const auto size = static_cast<size_t>(n);
    std::vector<float> wetBefore(delay, 0.0f); // the last pass's wet of its last d samples
    std::vector<float> wetRing(delay, 0.0f);   // this pass's wet of the d samples before i, at i % d
    std::vector<float> dryRing(delay, 0.0f);   // the dry samples of the last pass, before i, at i % d
    for (int pass = 0; pass < passes; ++pass) {
        const bool last = pass + 1 == passes;
        size_t slot = 0;
        for (size_t i = 0; i < size; ++i) {
            float wet = 0.0f;
            if (i < delay) {
                if (circular) {
                    wet = samples[size - delay + i] + feedback * wetBefore[i];
                }
            } else {
                const float dry = last ? dryRing[slot] : samples[i - delay];
                wet = dry + feedback * wetRing[slot];
            }
            wetRing[slot] = wet;
            if (last) {
                dryRing[slot] = samples[i];
                samples[i] += mix * wet;
            }
            slot = slot + 1 == delay ? 0 : slot + 1;
        }
        for (size_t k = 0; k < delay; ++k) {
            wetBefore[k] = wetRing[(size - delay + k) % delay];
        }
    }
}

void PluckedString(Buffer& out, float start, float hz, float seconds, float gain, float brightness,
                   uint32_t seed) {
    int period = std::max(2, static_cast<int>(std::lround(RATE / hz)));
    std::vector<float> line(static_cast<size_t>(period));
    NoiseSource noise(seed);
    // A softened burst: bright noise would sound like a harpsichord, we want a ukulele.
    float smooth = 0.0f;
    for (float& v : line) {
        smooth += (noise.Next() - smooth) * brightness;
        v = smooth;
    }
    int count = static_cast<int>(seconds * RATE);
    size_t at = 0;
    int fadeStart = count - RATE / 50;
    out.Mix(static_cast<int>(std::lround(start * RATE)), count, [&](int i) {
        size_t next = at + 1 == line.size() ? 0 : at + 1;
        float v = line[at];
        line[at] = 0.4985f * (v + line[next]);
        at = next;
        // The last 20 ms fade out, so a string cut short does not click.
        float fade =
            i > fadeStart ? static_cast<float>(count - i) / static_cast<float>(count - fadeStart) : 1.0f;
        return v * gain * fade;
    });
}

} // namespace Game::Content::Synth
