#pragma once

#include "Engine/Core/Component.h"

#include <memory>
#include <string>
#include <string_view>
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

// Plays named clips on its scene object.
class Animation : public Component {
public:
    std::vector<AnimationClipRef> clips;

    void AddClip(AnimationClipRef clip) { clips.push_back(std::move(clip)); }
    const AnimationClip* FindClip(std::string_view name) const;
    // Starts the clip from its beginning and shows its first pose at once. An unknown name logs a
    // warning naming the clip and the object, and changes nothing.
    bool Play(std::string_view name);
    void Stop() { playing = nullptr; }
    bool IsPlaying() const { return playing != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // The clip last started, playing or finished.
    const AnimationClip* LastClip() const { return last; }
    float ClipTime() const { return time; }

protected:
    void OnFrame() override;

private:
    void SampleAt(const AnimationClip& clip, float t);

    const AnimationClip* playing = nullptr;
    const AnimationClip* last = nullptr;
    float time = 0.0f;
};

} // namespace Engine
