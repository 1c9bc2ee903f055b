/*
 * Checks the tolerance-based comparisons of 2D and 3D vectors one axis at a time. Each loop moves
 * a base vector along a single unit axis, once by a step that must go unnoticed and once by a step
 * that must count, so a comparison that skips a component fails on that axis. Vectors that are
 * larger on one axis and smaller on another then show that the two orderings are not opposites.
 */
#include "CommonCore/Vector2Extensions.h"
#include "CommonCore/Vector3Extensions.h"

#include <gtest/gtest.h>

using Common::Vector2Extensions;
using Common::Vector3Extensions;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Large enough to survive float rounding on these bases: near 5 neighbouring floats lie about
// 0.0000005 apart, so adding 0.00005 does change the component.
constexpr float NEAR = 0.00005f; // within the tolerance
constexpr float FAR = 0.01f;     // clearly outside it
} // namespace

TEST(Vector3Extensions, EveryComponentTakesPartInEachComparison) {
    const Vector3 base{1.0f, -2.0f, 3.0f};
    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Vector3& axis : axes) {
        SCOPED_TRACE(testing::Message() << "axis " << axis.x << "," << axis.y << "," << axis.z);
        EXPECT_TRUE(Vector3Extensions::TolerantEquals(base, base + axis * NEAR));
        EXPECT_FALSE(Vector3Extensions::TolerantEquals(base, base + axis * FAR));

        // The left side is smaller by the step on one axis and equal on the others, so only the
        // tolerance can make this hold.
        EXPECT_TRUE(Vector3Extensions::TolerantGreaterThanOrEquals(base, base + axis * NEAR));
        EXPECT_FALSE(Vector3Extensions::TolerantGreaterThanOrEquals(base, base + axis * FAR));
        EXPECT_TRUE(Vector3Extensions::TolerantGreaterThanOrEquals(base + axis * FAR, base));

        EXPECT_TRUE(Vector3Extensions::TolerantLesserThanOrEquals(base + axis * NEAR, base));
        EXPECT_FALSE(Vector3Extensions::TolerantLesserThanOrEquals(base + axis * FAR, base));
        EXPECT_TRUE(Vector3Extensions::TolerantLesserThanOrEquals(base, base + axis * FAR));

        EXPECT_TRUE(Vector3Extensions::IsZero(axis * NEAR));
        EXPECT_FALSE(Vector3Extensions::IsZero(axis * FAR));
        // A signed test such as x < tolerance would accept -0.01, so the negative side needs its
        // own check.
        EXPECT_FALSE(Vector3Extensions::IsZero(axis * -FAR));
    }
}

TEST(Vector3Extensions, MixedOrderIsNeitherGreaterNorLesser) {
    const Vector3 a{1, 0, 0};
    const Vector3 b{0, 1, 0};
    // The difference is (1, -1, 0): each ordering has one component that breaks it.
    EXPECT_FALSE(Vector3Extensions::TolerantGreaterThanOrEquals(a, b));
    EXPECT_FALSE(Vector3Extensions::TolerantLesserThanOrEquals(a, b));
}

TEST(Vector2Extensions, EveryComponentTakesPartInEachComparison) {
    const Vector2 base{4.0f, -5.0f};
    const Vector2 axes[] = {{1, 0}, {0, 1}};
    for (const Vector2& axis : axes) {
        SCOPED_TRACE(testing::Message() << "axis " << axis.x << "," << axis.y);
        EXPECT_TRUE(Vector2Extensions::TolerantEquals(base, base + axis * NEAR));
        EXPECT_FALSE(Vector2Extensions::TolerantEquals(base, base + axis * FAR));

        EXPECT_TRUE(Vector2Extensions::TolerantGreaterThanOrEquals(base, base + axis * NEAR));
        EXPECT_FALSE(Vector2Extensions::TolerantGreaterThanOrEquals(base, base + axis * FAR));

        EXPECT_TRUE(Vector2Extensions::TolerantLesserThanOrEquals(base + axis * NEAR, base));
        EXPECT_FALSE(Vector2Extensions::TolerantLesserThanOrEquals(base + axis * FAR, base));

        EXPECT_TRUE(Vector2Extensions::IsZero(axis * -NEAR));
        EXPECT_FALSE(Vector2Extensions::IsZero(axis * FAR));
    }
    EXPECT_FALSE(Vector2Extensions::TolerantGreaterThanOrEquals({1, 0}, {0, 1}));
    EXPECT_FALSE(Vector2Extensions::TolerantLesserThanOrEquals({1, 0}, {0, 1}));
}
