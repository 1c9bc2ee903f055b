#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Render/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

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
    // Playing a clip that comes to an end (a screen sliding in), not a looping one.
    bool IsMoving() const;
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
