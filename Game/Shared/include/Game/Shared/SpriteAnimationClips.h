#pragma once

#include "Game/Shared/SpriteAnimationClip.h"
#include "Game/Shared/SpritesSource.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Game {

// The named clips of one character and the sprite sheet they share (a data asset).
class SpriteAnimationClips {
public:
    std::shared_ptr<const SpritesSource> source;
    std::vector<SpriteAnimationClip> clips;

    const SpritesSource* Source() const { return source.get(); }

    // The clip of that name; a later clip of a repeated name wins. An unknown name is logged (the name
    // itself is the message) and gives an empty clip. The table is built on the first lookup, so the
    // clips must be set before it; the clip returned stays valid as long as this asset.
    const SpriteAnimationClip& GetClip(std::string_view clipName) const;

    static const SpriteAnimationClip& EmptyClip();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    mutable std::unordered_map<std::string, SpriteAnimationClip, NameHash, std::equal_to<>> map;
};

} // namespace Game
