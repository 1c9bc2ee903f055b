/*
 * Reads a track's value at a given time by blending linearly between the two keys around it and
 * holding the end values outside them; keys must be in rising time order.
 */
#include "Engine/Render/AnimationTrack.h"

namespace Engine {

float AnimationTrack::Sample(float t) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0.0f ? (t - a.time) / span : 1.0f;
            // Keys (0, 10) and (2, 20) at time 0.5 give u = 0.25 and so 12.5.
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

} // namespace Engine
