#include "Game/Content/VoterSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Game::Content {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float RATE = static_cast<float>(Engine::AudioClip::SAMPLE_RATE);

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * RATE), 0.0f);
}

// A soft "boop": a round tone that glides up a fifth, with a quick attack and decay so it pops.
std::vector<float> Boop() {
    std::vector<float> out = Silence(0.14f);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        float pitch = 420.0f * std::pow(1.5f, std::min(t / 0.06f, 1.0f));
        phase += 2.0f * PI * pitch / RATE;
        float attack = std::min(t / 0.004f, 1.0f);
        float decay = std::exp(-t * 28.0f);
        // A touch of the octave makes it rounder than a bare sine.
        out[i] = 0.55f * attack * decay * (std::sin(phase) + 0.25f * std::sin(2.0f * phase));
    }
    return out;
}

// One bell-like note: a sine with a quieter, faster-fading partial above it.
void AddBell(std::vector<float>& out, float start, float frequency, float length, float loudness) {
    size_t from = static_cast<size_t>(start * RATE);
    size_t count = static_cast<size_t>(length * RATE);
    for (size_t i = 0; i < count && from + i < out.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        float attack = std::min(t / 0.005f, 1.0f);
        float body = std::sin(2.0f * PI * frequency * t) * std::exp(-t * 7.0f);
        float shimmer = 0.35f * std::sin(2.0f * PI * frequency * 2.76f * t) * std::exp(-t * 16.0f);
        out[from + i] += loudness * attack * (body + shimmer);
    }
}

// A bright rising chime, C6 E6 G6, with a few high glints over its tail.
std::vector<float> Chime() {
    std::vector<float> out = Silence(0.62f);
    AddBell(out, 0.00f, 1046.5f, 0.45f, 0.30f);
    AddBell(out, 0.07f, 1318.5f, 0.45f, 0.28f);
    AddBell(out, 0.14f, 1568.0f, 0.48f, 0.30f);
    uint32_t seed = 0x9E3779B9u;
    for (int k = 0; k < 6; ++k) {
        seed = seed * 1664525u + 1013904223u;
        float at = 0.18f + static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 0.3f;
        AddBell(out, at, 2793.8f + static_cast<float>(k) * 180.0f, 0.12f, 0.06f);
    }
    // Keep it clear of clipping when it overlaps another effect.
    float peak = 0.0f;
    for (float s : out) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 0.8f) {
        for (float& s : out) {
            s *= 0.8f / peak;
        }
    }
    return out;
}

} // namespace

const VoterSounds& GetVoterSounds() {
    static const VoterSounds sounds{
        Engine::AudioClip::FromSamples("Engaged", Boop()),
        Engine::AudioClip::FromSamples("Converted", Chime()),
    };
    return sounds;
}

} // namespace Game::Content
