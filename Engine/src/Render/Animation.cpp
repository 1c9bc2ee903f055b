/*
 * Plays one named clip at a time on a scene object. Play finds the clip and poses the object at
 * time zero; OnFrame then moves the time on and poses it again. SampleAt does the posing, handing
 * each track's value to the object its path leads to.
 */
#include "Engine/Render/Animation.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

#include <cmath>

namespace Engine {

const AnimationClip* Animation::FindClip(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip && clip->name == name) {
            return clip.get();
        }
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Warning("The animation clip '" + std::string(name) + "' can't be found on '" + Owner().Name() +
                     "'.");
        return false;
    }
    playing = clip;
    last = clip;
    time = 0.0f;
    // Posing at once shows the first pose without waiting for the next OnFrame.
    SampleAt(*clip, 0.0f);
    return true;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing && playing->name == name;
}

bool Animation::IsMoving() const {
    return playing && !playing->loop;
}

void Animation::OnFrame() {
    if (!playing) {
        return;
    }
    // Held by reference because playing may be cleared below, while the final pose still has to be
    // sampled.
    const AnimationClip& clip = *playing;
    time += Time::DeltaTime();
    if (time >= clip.length) {
        if (clip.loop && clip.length > 0.0f) {
            // The overshoot carries into the next round: with a length of 2, a time of 2.1 becomes
            // 0.1.
            time = std::fmod(time, clip.length);
        } else {
            time = clip.length;
            playing = nullptr; // the last pose stays
        }
    }
    SampleAt(clip, time);
}

void Animation::SampleAt(const AnimationClip& clip, float t) {
    ObjectId self = Owner().Id();
    for (const AnimationTrack& track : clip.tracks) {
        if (!track.apply || !Object::IsAlive(self)) {
            continue;
        }
        // Walk the path one name at a time; a missing child skips the track.
        Transform* target = &Owner().GetTransform();
        // The path is relative to the owner: "arm/hand" looks for "arm", then for "hand" under it,
        // and an empty path is the owner itself.
        std::string_view rest = track.path;
        while (target && !rest.empty()) {
            size_t slash = rest.find('/');
            std::string_view name = rest.substr(0, slash);
            target = target->FindChild(name);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        if (target) {
            track.apply(target->Owner(), track.Sample(t));
        }
    }
}

} // namespace Engine
