#pragma once

#include "CommonCore/Signal/ParameterBox.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Common::Signal {

// One set of named signal parameters: a flat map, since a dispatch carries a handful of keys.
// Clearing keeps the entries and their key strings, so a reused map does not allocate again.
class ParameterMap {
public:
    // Sets key to value, replacing an earlier value under the same key.
    template <typename V> void Set(std::string_view key, V&& value) {
        for (std::size_t i = 0; i < used; ++i) {
            if (SameKey(entries[i].key, key)) {
                entries[i].box.Set(std::forward<V>(value));
                return;
            }
        }
        if (used == entries.size()) {
            entries.emplace_back();
        }
        Entry& entry = entries[used];
        entry.key.assign(key);
        entry.box.Set(std::forward<V>(value));
        ++used;
    }

    // nullptr when the key is not in the map.
    const ParameterBox* Find(std::string_view key) const {
        for (std::size_t i = 0; i < used; ++i) {
            if (SameKey(entries[i].key, key)) {
                return &entries[i].box;
            }
        }
        return nullptr;
    }

    void Clear() {
        for (std::size_t i = 0; i < used; ++i) {
            entries[i].box.Reset();
        }
        used = 0;
    }

    std::size_t Count() const { return used; }

private:
    // Keys are a few characters: comparing them in place beats a call to memcmp.
    static bool SameKey(const std::string& stored, std::string_view key) noexcept {
        if (stored.size() != key.size()) {
            return false;
        }
        const char* a = stored.data();
        const char* b = key.data();
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    struct Entry {
        std::string key;
        ParameterBox box;
    };

    std::vector<Entry> entries;
    std::size_t used = 0;
};

} // namespace Common::Signal
