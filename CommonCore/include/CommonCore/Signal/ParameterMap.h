#pragma once

#include "CommonCore/Signal/ParameterBox.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Common::Signal {

// One set of named signal parameters: a flat map, since a dispatch carries a handful of keys. The
// first few entries live in the map itself, so that a lookup reads the map and nothing else.
// Clearing keeps the entries and their key strings, so a reused map does not allocate again.
class ParameterMap {
public:
    static constexpr std::size_t INLINE_ENTRIES = 4;

    ParameterMap() = default;
    ParameterMap(const ParameterMap&) = delete;
    ParameterMap& operator=(const ParameterMap&) = delete;

    // Sets key to value, replacing an earlier value under the same key.
    template <typename V> void Set(std::string_view key, V&& value) {
        const Key wanted(key);
        for (std::size_t i = 0; i < used; ++i) {
            Entry& entry = At(i);
            if (entry.key.Same(wanted, key)) {
                entry.box.Set(std::forward<V>(value));
                return;
            }
        }
        if (used >= INLINE_ENTRIES && used - INLINE_ENTRIES == more.size()) {
            more.emplace_back();
        }
        Entry& entry = At(used);
        entry.key.Assign(wanted, key);
        entry.box.Set(std::forward<V>(value));
        ++used;
    }

    // nullptr when the key is not in the map.
    const ParameterBox* Find(std::string_view key) const {
        const Key wanted(key);
        const std::size_t inlineUsed = used < INLINE_ENTRIES ? used : INLINE_ENTRIES;
        for (std::size_t i = 0; i < inlineUsed; ++i) {
            if (first[i].key.Same(wanted, key)) {
                return &first[i].box;
            }
        }
        for (std::size_t i = INLINE_ENTRIES; i < used; ++i) {
            if (more[i - INLINE_ENTRIES].key.Same(wanted, key)) {
                return &more[i - INLINE_ENTRIES].box;
            }
        }
        return nullptr;
    }

    void Clear() {
        for (std::size_t i = 0; i < used; ++i) {
            At(i).box.Reset();
        }
        used = 0;
    }

    std::size_t Count() const { return used; }

private:
    // A key as its length and two words that together hold all of its bytes (they overlap when the
    // key is shorter than 16), so that two keys of up to 16 bytes are equal when these three are; a
    // longer key is also kept whole and compared whole.
    class Key {
    public:
        Key() = default;
        explicit Key(std::string_view key) : size(key.size()) {
            const char* p = key.data();
            if (size >= 8) {
                head = Word<uint64_t>(p);
                tail = Word<uint64_t>(p + size - 8);
            } else if (size >= 4) {
                head = Word<uint32_t>(p);
                tail = Word<uint32_t>(p + size - 4);
            } else if (size >= 2) {
                head = Word<uint16_t>(p);
                tail = Word<uint16_t>(p + size - 2);
            } else if (size == 1) {
                head = static_cast<unsigned char>(p[0]);
            }
        }

        // wanted: Key(key), made once per lookup.
        bool Same(const Key& wanted, std::string_view key) const noexcept {
            if (size != wanted.size || head != wanted.head || tail != wanted.tail) {
                return false;
            }
            return size <= 16 || std::memcmp(longText.data(), key.data(), size) == 0;
        }

        void Assign(const Key& wanted, std::string_view key) {
            if (key.size() > 16) {
                longText.assign(key);
            }
            size = wanted.size;
            head = wanted.head;
            tail = wanted.tail;
        }

    private:
        template <typename W> static uint64_t Word(const char* at) noexcept {
            W word;
            std::memcpy(&word, at, sizeof(W));
            return word;
        }

        std::size_t size = 0;
        uint64_t head = 0;
        uint64_t tail = 0;
        std::string longText;
    };

    struct Entry {
        Key key;
        ParameterBox box;
    };

    Entry& At(std::size_t i) { return i < INLINE_ENTRIES ? first[i] : more[i - INLINE_ENTRIES]; }

    Entry first[INLINE_ENTRIES];
    std::vector<Entry> more;
    std::size_t used = 0;
};

} // namespace Common::Signal
