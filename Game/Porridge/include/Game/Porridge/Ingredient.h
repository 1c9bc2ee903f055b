#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Game {

// One of the seven things a bowl of lugaw is made of. Compared by index alone.
struct Ingredient {
    std::string_view id;
    int32_t index = 0;
    int32_t flag = 1;

    constexpr Ingredient() = default;
    constexpr Ingredient(std::string_view ingredientId, int32_t ingredientIndex)
        : id(ingredientId), index(ingredientIndex), flag(1 << (ingredientIndex & 31)) {}

    constexpr bool Equals(const Ingredient& other) const { return index == other.index; }
    constexpr bool operator==(const Ingredient& other) const { return Equals(other); }
    constexpr int32_t GetHashCode() const { return index; }

    // The member of ALL with exactly this id; throws "Can't convert <id> to Ingredient." otherwise.
    static Ingredient Convert(std::string_view id);

    static const Ingredient PAPER_BOWL;
    static const Ingredient LUGAW;
    static const Ingredient EGG;
    static const Ingredient CHILI_OIL;
    static const Ingredient GARLIC;
    static const Ingredient KALAMANSI;
    static const Ingredient MEAT;
    static const std::array<Ingredient, 7> ALL;
    // Index in ALL of the first topping; every later ingredient is a topping too.
    static constexpr int32_t FIRST_TOPPING_INDEX = 2;
};

inline constexpr Ingredient Ingredient::PAPER_BOWL{"PaperBowl", 0};
inline constexpr Ingredient Ingredient::LUGAW{"Lugaw", 1};
inline constexpr Ingredient Ingredient::EGG{"Egg", 2};
inline constexpr Ingredient Ingredient::CHILI_OIL{"ChiliOil", 3};
inline constexpr Ingredient Ingredient::GARLIC{"Garlic", 4};
inline constexpr Ingredient Ingredient::KALAMANSI{"Kalamansi", 5};
inline constexpr Ingredient Ingredient::MEAT{"Meat", 6};
inline constexpr std::array<Ingredient, 7> Ingredient::ALL{PAPER_BOWL, LUGAW,     EGG, CHILI_OIL,
                                                           GARLIC,     KALAMANSI, MEAT};

} // namespace Game
