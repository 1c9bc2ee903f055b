#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Common::Fsm {

// A hash of a state name or event id, cheap enough to take on every event: the bytes eight at a time,
// each word folded in with one multiplication.
inline uint64_t HashName(std::string_view name) noexcept {
    constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ull;
    uint64_t hash = name.size() * MULTIPLIER;
    const char* p = name.data();
    size_t left = name.size();
    auto fold = [&hash](uint64_t word) {
        hash = (hash ^ word) * MULTIPLIER;
        hash ^= hash >> 29;
    };
    for (; left >= 8; left -= 8, p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        fold(word);
    }
    // The last one to seven bytes, each of them in the word: two overlapping halves, or for fewer than
    // four the first, middle and last byte.
    auto byte = [p](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
    if (left >= 4) {
        uint32_t low;
        uint32_t high;
        std::memcpy(&low, p, sizeof low);
        std::memcpy(&high, p + left - 4, sizeof high);
        fold(static_cast<uint64_t>(high) << 32 | low);
    } else if (left != 0) {
        fold(byte(0) | byte(left / 2) << 8 | byte(left - 1) << 16);
    }
    return hash;
}

// A table from names to values, hashed with open addressing over a power-of-two number of slots:
// a lookup is one hash of the name, a mask and, mostly, one comparison. Names are kept in the table;
// values are plain and copied. Entries are only added or replaced, never removed.
template <typename T> class NameTable {
public:
    // The value stored under the name, or nullptr.
    const T* Find(std::string_view name) const noexcept {
        if (slots.empty()) {
            return nullptr;
        }
        const uint64_t hash = HashName(name);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots[i];
            if (!slot.used) {
                return nullptr;
            }
            if (slot.hash == hash && SameName(slot.name, name)) {
                return &slot.value;
            }
        }
    }
    T* Find(std::string_view name) noexcept { return const_cast<T*>(std::as_const(*this).Find(name)); }

    // Stores the value under a name not yet in the table.
    void Add(std::string_view name, T value) {
        if ((count + 1) * 2 > slots.size()) {
            Grow();
        }
        Place(Slot{HashName(name), std::string(name), std::move(value), true});
        ++count;
    }

    size_t Size() const noexcept { return count; }

private:
    // Names are short: compared in place, eight bytes at a time, without a call.
    static bool SameName(std::string_view a, std::string_view b) noexcept {
        if (a.size() != b.size()) {
            return false;
        }
        size_t i = 0;
        for (; i + 8 <= a.size(); i += 8) {
            uint64_t x;
            uint64_t y;
            std::memcpy(&x, a.data() + i, sizeof x);
            std::memcpy(&y, b.data() + i, sizeof y);
            if (x != y) {
                return false;
            }
        }
        for (; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    struct Slot {
        uint64_t hash = 0;
        std::string name;
        T value{};
        bool used = false;
    };

    void Place(Slot&& entry) {
        size_t i = entry.hash & mask;
        while (slots[i].used) {
            i = (i + 1) & mask;
        }
        slots[i] = std::move(entry);
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(slots.empty() ? 4 : slots.size() * 2));
        mask = slots.size() - 1;
        for (Slot& slot : old) {
            if (slot.used) {
                Place(std::move(slot));
            }
        }
    }

    std::vector<Slot> slots;
    size_t mask = 0;
    size_t count = 0;
};

} // namespace Common::Fsm
