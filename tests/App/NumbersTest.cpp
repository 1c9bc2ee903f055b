/*
 * Feeds one table of texts to both App::ParseWholeNumber and App::ParseFiniteNumber and checks
 * whether each accepts the text and, if so, the value it yields.
 */
#include "App/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Numbers, TheWholeTextMustBeTheNumber) {
    struct Case {
        const char* text;
        // Where a text is refused, the value beside the flag is not compared.
        bool integerAccepted;
        int64_t integer;
        bool numberAccepted;
        float number;
    };
    // The two parsers may disagree: twenty nines exceed the int64_t maximum of about 9.2e18 but
    // fit a float as 1e20.
    const Case cases[] = {
        {"42", true, 42, true, 42.0f},
        {"-1", true, -1, true, -1.0f},
        {"0.25", false, 0, true, 0.25f},
        {"", false, 0, false, 0.0f},
        {"3x", false, 0, false, 0.0f},
        // Out of range is refused, not clamped to the largest value.
        {"99999999999999999999", false, 0, true, 1e20f},
        {"inf", false, 0, false, 0.0f},
        {"nan", false, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        int64_t integer = 0;
        float number = 0.0f;
        EXPECT_EQ(App::ParseWholeNumber(c.text, integer), c.integerAccepted) << c.text;
        if (c.integerAccepted) {
            EXPECT_EQ(integer, c.integer) << c.text;
        }
        EXPECT_EQ(App::ParseFiniteNumber(c.text, number), c.numberAccepted) << c.text;
        if (c.numberAccepted) {
            EXPECT_FLOAT_EQ(number, c.number) << c.text;
        }
    }
}

} // namespace
