#pragma once

#include "CommonCore/ArgumentError.h"
#include "CommonCore/Assertion.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Common::Detail {

// The lookup of a dictionary asset: its entries by id, built on the first lookup.
template <typename TValue> class EntryMap {
public:
    // The value of the id. A missing id is logged (the id itself is the message) and gives fallback.
    // The first lookup builds the map from the entries in order; an id that appears twice throws
    // ArgumentError, and the map is not kept, so every later lookup reports it again.
    template <typename TEntry, typename TProject>
    const TValue& Get(const std::vector<TEntry>& entries, TProject value, std::string_view id,
                      const TValue& fallback) {
        if (!map) {
            Map built;
            built.reserve(entries.size());
            for (const TEntry& entry : entries) {
                if (!built.emplace(entry.id, std::invoke(value, entry)).second) {
                    throw ArgumentError("The id \"" + entry.id +
                                        "\" is in the dictionary's entries more than once.");
                }
            }
            map = std::move(built);
        }
        auto found = map->find(id);
        if (found == map->end()) {
            Assertion::IsTrue(false, id);
            return fallback;
        }
        return found->second;
    }

    // Lookups after this build the map again from the entries.
    void Invalidate() { map.reset(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    using Map = std::unordered_map<std::string, TValue, Hash, std::equal_to<>>;
    std::optional<Map> map;
};

} // namespace Common::Detail
