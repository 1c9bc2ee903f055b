#pragma once

#include "CommonCore/Detail/EntryMap.h"
#include "Engine/Render/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace Common {

// A data asset of named sprites.
class SpriteDictionary {
public:
    struct Entry {
        std::string id;
        Engine::SpriteRef sprite;
    };

    // Configuration, set by the scene builder; Invalidate after changing it once lookups have begun.
    std::vector<Entry> entries;

    // The sprite of the id. A missing id is logged with the id as the message and gives no sprite. The
    // first lookup throws ArgumentError when an id is in the entries twice.
    Engine::SpriteRef Get(std::string_view id) {
        static const Engine::SpriteRef none;
        return map.Get(entries, &Entry::sprite, id, none);
    }
    void Invalidate() { map.Invalidate(); }

private:
    Detail::EntryMap<Engine::SpriteRef> map;
};

} // namespace Common
