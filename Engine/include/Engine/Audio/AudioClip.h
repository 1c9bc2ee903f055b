#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound asset: mono samples in -1..1 at the mixer's rate.
struct AudioClip {
    static constexpr int SAMPLE_RATE = 48000;

    std::string name;
    // Seconds; equals samples.size() / SAMPLE_RATE for clips made from samples.
    float length = 0.0f;
    std::vector<float> samples;

    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace Engine
