#pragma once

#include "CommonCore/ColorUtils.h"
#include "CommonCore/Detail/EntryMap.h"
#include "Engine/Math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Common {

// A data asset of named colours.
class ColorDictionary {
public:
    struct Entry {
        std::string id;
        Engine::Color color;
    };

    // Configuration, set by the scene builder; Invalidate after changing it once lookups have begun.
    std::vector<Entry> entries;

    // The colour of the id. A missing id is logged with the id as the message and gives transparent
    // black. The first lookup throws ArgumentError when an id is in the entries twice.
    Engine::Color Get(std::string_view id) {
        return map.Get(entries, &Entry::color, id, ColorUtils::BLACK_ZERO_ALPHA);
    }
    void Invalidate() { map.Invalidate(); }

private:
    Detail::EntryMap<Engine::Color> map;
};

} // namespace Common
