/*
 * Looks sprite clips up by name, through an index filled on the first request.
 */
#include "Game/Shared/SpriteAnimationClips.h"

#include "Engine/Core/Log.h"

namespace Game {

const SpriteAnimationClip& SpriteAnimationClips::EmptyClip() {
    static const SpriteAnimationClip EMPTY;
    return EMPTY;
}

const SpriteAnimationClip& SpriteAnimationClips::GetClip(std::string_view clipName) const {
    // Once filled, the index is not rebuilt here, so a clip added to the list afterwards is not
    // found.
    if (map.empty()) {
        for (const SpriteAnimationClip& clip : clips) {
            map.insert_or_assign(clip.name, clip); // a later clip of the same name wins
        }
    }
    auto found = map.find(clipName);
    if (found == map.end()) {
        Engine::Log::Error(clipName);
        return EmptyClip();
    }
    return found->second;
}

} // namespace Game
