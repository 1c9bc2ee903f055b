#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Common::Detail {

// A hash set in one array: open addressing with linear probing, kept at most half full, erasing by
// shifting later entries back so that no tombstones build up. Once it has reached its working size
// it never allocates, and a lookup touches one or two slots.
template <typename T> class FlatHashSet {
public:
    bool Contains(const T& value) const { return count > 0 && slots[Find(value)].used; }

    // False when the value was there already.
    bool Insert(const T& value) {
        if ((count + 1) * 2 > slots.size()) {
            Grow();
        }
        const std::size_t at = Find(value);
        if (slots[at].used) {
            return false;
        }
        slots[at].value = value;
        slots[at].used = true;
        ++count;
        return true;
    }

    void Erase(const T& value) {
        if (count == 0) {
            return;
        }
        std::size_t hole = Find(value);
        if (!slots[hole].used) {
            return;
        }
        const std::size_t mask = slots.size() - 1;
        // Moves back each later entry of the run that the hole would cut off from its home slot.
        for (std::size_t next = (hole + 1) & mask; slots[next].used; next = (next + 1) & mask) {
            const std::size_t home = Home(slots[next].value);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots[hole].value = std::move(slots[next].value);
                hole = next;
            }
        }
        slots[hole].used = false;
        slots[hole].value = T{};
        --count;
    }

    std::size_t Count() const { return count; }

private:
    struct Slot {
        T value{};
        bool used = false;
    };

    std::size_t Home(const T& value) const {
        // Spreads hashes that differ only in their low bits, such as addresses.
        const auto mixed = static_cast<std::uint64_t>(std::hash<T>{}(value)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> shift);
    }

    // The slot holding value, or the free slot where it would go.
    std::size_t Find(const T& value) const {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = Home(value);
        while (slots[at].used && !(slots[at].value == value)) {
            at = (at + 1) & mask;
        }
        return at;
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(slots.empty() ? 8 : slots.size() * 2));
        shift = 64;
        for (std::size_t size = slots.size(); size > 1; size >>= 1) {
            --shift;
        }
        count = 0;
        for (Slot& slot : old) {
            if (slot.used) {
                const std::size_t at = Find(slot.value);
                slots[at].value = std::move(slot.value);
                slots[at].used = true;
                ++count;
            }
        }
    }

    std::vector<Slot> slots;
    std::size_t count = 0;
    // 64 minus the number of index bits.
    unsigned shift = 64;
};

} // namespace Common::Detail
