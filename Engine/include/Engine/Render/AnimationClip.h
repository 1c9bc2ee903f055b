#pragma once

#include "Engine/Render/AnimationTrack.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// Tracks played together over a length of seconds.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Common properties a track can drive.
    static void LocalPositionX(SceneObject& target, float value);
    static void LocalPositionY(SceneObject& target, float value);
    static void LocalScale(SceneObject& target, float value);
    static void Active(SceneObject& target, float value); // active when value > 0.5
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

} // namespace Engine
