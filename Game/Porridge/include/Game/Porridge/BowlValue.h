#pragma once

#include "Game/Porridge/Ingredient.h"

#include <cstdint>

namespace Game {

// The contents of a bowl as a set of ingredient flags; the order of filling is not kept.
struct BowlValue {
    int32_t flags = 0;

    constexpr BowlValue() = default;
    constexpr explicit BowlValue(int32_t bowlFlags) : flags(bowlFlags) {}

    // A bowl is built paper bowl first, then lugaw, then any toppings, each at most once.
    constexpr bool CanAdd(const Ingredient& ingredient) const {
        if (Contains(ingredient)) {
            return false;
        }
        if (ingredient == Ingredient::PAPER_BOWL) {
            return flags == 0;
        }
        if (ingredient == Ingredient::LUGAW) {
            return flags == Ingredient::PAPER_BOWL.flag;
        }
        return Contains(Ingredient::PAPER_BOWL) && Contains(Ingredient::LUGAW);
    }
    constexpr void Add(const Ingredient& ingredient) { flags |= ingredient.flag; }
    constexpr bool Contains(const Ingredient& ingredient) const { return (flags & ingredient.flag) != 0; }
    constexpr void Clear() { flags = 0; }

    constexpr bool Equals(const BowlValue& other) const { return flags == other.flags; }
    constexpr bool operator==(const BowlValue& other) const { return Equals(other); }
    constexpr int32_t GetHashCode() const { return flags; }
};

} // namespace Game
