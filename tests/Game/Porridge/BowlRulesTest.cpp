/*
 * Pins down the rules for filling a bowl, looking up an ingredient by id and turning a stock count
 * into a picture level. A bowl is a set of ingredient flags, so the tests compare flag sums
 * instead of lists.
 */
#include "CommonCore/FrameworkError.h"
#include "Game/Porridge/BowlValue.h"
#include "Game/Porridge/Ingredient.h"
#include "Game/Porridge/IngredientSourceView.h"

#include <gtest/gtest.h>

namespace {

using Game::BowlValue;
using Game::Ingredient;

// Add doesn't ask CanAdd first, which lets the cases build a bowl the rules forbid, such as lugaw
// alone.
BowlValue Filled(std::initializer_list<Ingredient> ingredients) {
    BowlValue bowl;
    for (const Ingredient& i : ingredients) {
        bowl.Add(i);
    }
    return bowl;
}

TEST(BowlRules, WhatEachBowlAccepts) {
    struct Case {
        const char* name;
        BowlValue bowl;
        int acceptedFlags; // flags of the ingredients CanAdd accepts
    };
    const Case cases[] = {
        {"empty", BowlValue{}, Ingredient::PAPER_BOWL.flag},
        {"paper bowl", Filled({Ingredient::PAPER_BOWL}), Ingredient::LUGAW.flag},
        {"paper bowl and lugaw", Filled({Ingredient::PAPER_BOWL, Ingredient::LUGAW}), 4 | 8 | 16 | 32 | 64},
        {"with egg", Filled({Ingredient::PAPER_BOWL, Ingredient::LUGAW, Ingredient::EGG}), 8 | 16 | 32 | 64},
        {"lugaw alone", Filled({Ingredient::LUGAW}), 0},
    };
    for (const Case& c : cases) {
        int accepted = 0;
        for (const Ingredient& i : Ingredient::ALL) {
            // Collects the flag of each accepted ingredient, so one comparison catches both a
            // wrong refusal and a wrong acceptance.
            accepted |= c.bowl.CanAdd(i) ? i.flag : 0;
        }
        EXPECT_EQ(accepted, c.acceptedFlags) << c.name;
    }
}

TEST(BowlRules, OrderOfFillingDoesNotMatter) {
    BowlValue a = Filled({Ingredient::PAPER_BOWL, Ingredient::LUGAW, Ingredient::MEAT, Ingredient::EGG});
    BowlValue b = Filled({Ingredient::PAPER_BOWL, Ingredient::LUGAW, Ingredient::EGG, Ingredient::MEAT});
    EXPECT_EQ(a, b);
    // 64 for the meat, 4 for the egg and 3 for the paper bowl and lugaw together.
    EXPECT_EQ(a.flags, 71);
    EXPECT_EQ(a.GetHashCode(), 71);
}

TEST(IngredientConvert, FindsByExactIdOrNamesTheBadId) {
    Ingredient garlic = Ingredient::Convert("Garlic");
    EXPECT_EQ(garlic.index, 4);
    // The flag is 1 shifted by the index: 1 << 4 is 16.
    EXPECT_EQ(garlic.flag, 16);
    try {
        Ingredient::Convert("garlic");
        // Reached only if the lower-case id was accepted without an exception.
        FAIL();
    } catch (const Common::FrameworkError& e) {
        EXPECT_STREQ(e.what(), "Can't convert garlic to Ingredient.");
    }
}

TEST(IngredientSourceViewLevel, CountsInThrees) {
    struct Case {
        int count;
        int level;
    };
    const Case cases[] = {{.count = 9, .level = 3}, {.count = 7, .level = 3}, {.count = 6, .level = 2},
                          {.count = 5, .level = 2}, {.count = 4, .level = 2}, {.count = 3, .level = 1},
                          {.count = 1, .level = 1}, {.count = 0, .level = 0}};
    for (const Case& c : cases) {
        // The count divided by three, rounded up: 7 gives 3 and 4 gives 2, so only an empty stock
        // has level 0.
        EXPECT_EQ(Game::IngredientSourceView::Level(c.count), c.level) << c.count;
    }
}

} // namespace
