/*
 * Checks float comparisons that treat values closer than a small threshold as equal, with "or
 * equals" widened by the same idea. The rows keep clear of the threshold itself: a difference of
 * 0.00005 is forgiven, one of 0.001, or 0.0002 for IsZero(), is not. NaN fails every comparison.
 */
#include "CommonCore/FloatExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Common::FloatExtensions;

namespace {

// The three answers depend on each other: when equals is true both orderings are true, otherwise
// exactly one of them is.
struct ComparisonCase {
    float a;
    float b;
    bool equals;
    bool greaterOrEquals;
    bool lesserOrEquals;
};

} // namespace

TEST(FloatExtensions, ComparisonsForgiveDifferencesBelowTheThreshold) {
    const ComparisonCase cases[] = {
        {1.0f, 1.0f, true, true, true},
        {1.0f, 1.00005f, true, true, true}, // a hair below b still counts as reaching it
        {1.00005f, 1.0f, true, true, true},
        {1.0f, 1.001f, false, false, true},
        {1.001f, 1.0f, false, true, false},
        {-2.0f, -2.00005f, true, true, true},
        {-2.0f, -1.999f, false, false, true},
        {0.0f, -0.0f, true, true, true},
        {120.0f, 119.99995f, true, true, true},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << c.a << " b=" << c.b);
        EXPECT_EQ(FloatExtensions::TolerantEquals(c.a, c.b), c.equals);
        EXPECT_EQ(FloatExtensions::TolerantGreaterThanOrEquals(c.a, c.b), c.greaterOrEquals);
        EXPECT_EQ(FloatExtensions::TolerantLesserThanOrEquals(c.a, c.b), c.lesserOrEquals);
    }
}

TEST(FloatExtensions, NaNIsNeverEqualNorOrdered) {
    // Arithmetic on NaN gives NaN and comparing it gives false, so a comparison rewritten as the
    // negation of its opposite would wrongly turn true here.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(FloatExtensions::TolerantEquals(nan, nan));
    EXPECT_FALSE(FloatExtensions::TolerantGreaterThanOrEquals(nan, 0.0f));
    EXPECT_FALSE(FloatExtensions::TolerantLesserThanOrEquals(0.0f, nan));
    EXPECT_FALSE(FloatExtensions::IsZero(nan));
}

TEST(FloatExtensions, IsZeroWithinTheThresholdOnEitherSide) {
    // The negative rows call for the magnitude: -0.0002 is less than any positive threshold, yet
    // it must not count as zero.
    const struct {
        float value;
        bool zero;
    } cases[] = {{0.0f, true},      {-0.0f, true},    {0.00005f, true},
                 {-0.00005f, true}, {0.0002f, false}, {-0.0002f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FloatExtensions::IsZero(c.value), c.zero);
    }
}
