/*
 * Wraps samples already in memory as a shared, read-only clip.
 */
#include "Engine/Audio/AudioClip.h"

namespace Engine {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string clipName,
                                                        std::vector<float> clipSamples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(clipName);
    // The size must be read before the move below empties clipSamples.
    clip->length = static_cast<float>(clipSamples.size()) / static_cast<float>(SAMPLE_RATE);
    clip->samples = std::move(clipSamples);
    return clip;
}

} // namespace Engine
