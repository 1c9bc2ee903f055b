#pragma once

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

struct AnimationKey {
    float time = 0.0f;
    float value = 0.0f;
};

// One animated value: a property of the animated object or of a descendant, keyed over time and
// interpolated linearly between keys.
struct AnimationTrack {
    using Apply = void (*)(SceneObject& target, float value);

    // Names of children from the animated object down to the target, joined by '/'; empty for the
    // animated object itself.
    std::string path;
    Apply apply = nullptr;
    std::vector<AnimationKey> keys; // by rising time

    float Sample(float time) const;
};

} // namespace Engine
