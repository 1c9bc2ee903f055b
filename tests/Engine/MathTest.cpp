/*
 * Checks rotations, transform matrices, ray and box tests and rectangles, mostly by looping over
 * tables of cases, with SCOPED_TRACE naming the case that failed. Rotations are compared by the
 * angle between them and not by components, because q and -q turn vectors alike. The tests also
 * pin down conventions: angles are in degrees, a positive quarter turn about up takes forward to
 * right, and a product applies its right-hand factor first. The matrix tests build their input
 * with the quaternion functions, so a change of convention there shows up in both groups.
 */
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Engine {
// Readable failure messages for the tables below.
void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// GoogleTest finds PrintTo through the namespace of its argument, so these overloads must stay in
// Engine.
void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
} // namespace Engine

using Engine::Bounds;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Ray;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {

const Vector3 RIGHT{1, 0, 0};
const Vector3 UP{0, 1, 0};
const Vector3 FORWARD{0, 0, 1};

// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << testing::PrintToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << testing::PrintToString(actual);
}

// Difference of two angles in degrees, ignoring whole turns.
float AngleDifference(float a, float b) {
    // std::remainder picks the nearest whole turn: 350 against 10 gives 340, then -20, and so a
    // difference of 20. A plain subtraction would call 359.999 and 0 far apart.
    return std::fabs(std::remainder(a - b, 360.0f));
}

// Gives the same rotation with the opposite sign, to check that callers do not depend on the sign.
Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

} // namespace

TEST(QuaternionEuler, RoundTripKeepsTheRotationAndWrapsAngles) {
    // Mixes plain angles with whole turns, pitches at or close to straight up and down, and values
    // next to the wrap. -1e-5 is the awkward one: adding 360 in float rounds to exactly 360, which
    // the range check below rejects.
    const Vector3 angles[] = {
        {0, 0, 0},      {30, 45, 60},     {-30, -45, -60}, {180, 0, 0},      {10, 400, -370},
        {0, 0, -1e-5f}, {0, 0, 359.999f}, {89, 30, 40},    {89.5f, 30, 170}, {89.99f, 170, 40},
        {90, 30, 40},   {-90, 30, 40},    {91, 30, 10},    {-89.9f, 250, 5}, {270, 120, 300},
    };
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::PrintToString(e));
        Quaternion q = Quaternion::FromEuler(e);
        Vector3 back = q.ToEuler();
        // Compares rotations because the angles may differ: {91, 30, 10} is the same rotation as
        // {89, 210, 190}, and only the latter has x in the accepted range.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::FromEuler(back)), 0.001f) << testing::PrintToString(back);
        for (float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        // Pitch stays within a quarter turn of level, which with wrapped values means 0 to 90 or
        // 270 to just under 360.
        EXPECT_TRUE(back.x <= 90.0f || back.x >= 270.0f) << back.x;
    }
}

TEST(QuaternionEuler, AnglesInTheCanonicalRangeComeBackAsGiven) {
    // With x in 0 to 90 or 270 to 360 the angles are unique except at the two poles. At x = 90
    // only z - y matters, so 40 - 30 gives z = 10; at x = -90 it is z + y, so z = 70.
    const struct {
        Vector3 given;
        Vector3 expected;
    } cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{300, 200, 10}, {300, 200, 10}},
        {{89.9f, 30, 40}, {89.9f, 30, 40}},
        {{271, 170, 350}, {271, 170, 350}},
        {{0, 170, 0}, {0, 170, 0}},
        // Straight up or down, y and z turn about one axis and y is folded into z.
        {{90, 30, 40}, {90, 0, 10}},
        {{-90, 30, 40}, {270, 0, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given));
        Vector3 back = Quaternion::FromEuler(c.given).ToEuler();
        // A wrapped difference lets an expected 0 come back as a value just under 360.
        EXPECT_LT(AngleDifference(back.x, c.expected.x), 0.01f) << back.x;
        EXPECT_LT(AngleDifference(back.y, c.expected.y), 0.01f) << back.y;
        EXPECT_LT(AngleDifference(back.z, c.expected.z), 0.01f) << back.z;
    }
}

TEST(Quaternion, FromEulerTurnsAboutZThenXThenY) {
    // z first takes right to up, then x takes up to forward; the other order would leave up.
    ExpectNear(Quaternion::FromEuler({90, 0, 90}) * RIGHT, FORWARD);

    // Three unrelated angles, none a quarter turn, so that a wrong order or sign cannot cancel out
    // by symmetry.
    Vector3 e{20, -35, 110};
    // The right-hand factor acts first, so z turns first although it is written last.
    Quaternion composed = Quaternion::FromAxisAngle(UP, e.y) * Quaternion::FromAxisAngle(RIGHT, e.x) *
                          Quaternion::FromAxisAngle(FORWARD, e.z);
    EXPECT_LT(Quaternion::Angle(Quaternion::FromEuler(e), composed), 0.001f);
}

TEST(Quaternion, RotatesVectorsAboutAnAxis) {
    const struct {
        Vector3 axis;
        float degrees;
        Vector3 v;
        Vector3 expected;
    } cases[] = {
        {UP, 90, FORWARD, RIGHT},
        {FORWARD, 90, RIGHT, UP},
        {RIGHT, 90, UP, FORWARD},
        {UP, 180, RIGHT, -RIGHT},
        {UP, -90, RIGHT, FORWARD},
        {{1, 1, 1}, 120, RIGHT, UP},           // a third of a turn about the diagonal cycles the axes
        {{0, 0, 5}, 90, {2, 0, 3}, {0, 2, 3}}, // the axis need not be unit length
        {{0, 0, 0}, 90, {1, 2, 3}, {1, 2, 3}}, // no axis, no rotation
        {UP, 720, {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.axis) << " by " << c.degrees);
        Quaternion q = Quaternion::FromAxisAngle(c.axis, c.degrees);
        // Must hold for the zero axis as well: that case gives a unit quaternion that turns
        // nothing, not one of zeros or NaN.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        Vector3 rotated = q * c.v;
        ExpectNear(rotated, c.expected);
        // Going back through Inverse would expose an inverse that is right only for some axes.
        ExpectNear(q.Inverse() * rotated, c.v);
    }
}

TEST(Quaternion, AngleMeasuresSmallAndLargeDifferences) {
    const Quaternion identity = Quaternion::Identity();
    // A small angle is where an arccosine fails: the cosine of half of 0.01 degrees is about 1 -
    // 4e-9, which rounds to 1 in float and would give an angle of 0.
    EXPECT_NEAR(Quaternion::Angle(identity, Quaternion::FromAxisAngle(UP, 0.01f)), 0.01f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(identity, Quaternion::FromAxisAngle(UP, 90)), 90.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(identity, Quaternion::FromAxisAngle(RIGHT, 180)), 180.0f, 1e-4f);
    // q and -q are one rotation.
    Quaternion q = Quaternion::FromEuler({10, 20, 30});
    // The dot product is -1 here, so without taking its absolute value the result would be 360
    // degrees.
    EXPECT_NEAR(Quaternion::Angle(q, Negated(q)), 0.0f, 1e-5f);
}

TEST(Quaternion, InterpolationHitsBothEndsAndTakesTheShorterArc) {
    // The hard cases are b with the opposite sign, where the dot product is negative and one input
    // has to be flipped, and nearly equal inputs, where slerp's division by a sine approaches
    // zero. The last case stops at 179 degrees because at 180 both arcs are equally short.
    const struct {
        const char* label;
        Quaternion a;
        Quaternion b;
    } cases[] = {
        {"identity to quarter turn", Quaternion::Identity(), Quaternion::FromAxisAngle(UP, 90)},
        {"different axes", Quaternion::FromAxisAngle(RIGHT, 30), Quaternion::FromAxisAngle(FORWARD, 120)},
        {"other hemisphere", Quaternion::FromAxisAngle(UP, 10), Negated(Quaternion::FromAxisAngle(UP, 100))},
        {"nearly equal", Quaternion::FromAxisAngle(UP, 10), Quaternion::FromAxisAngle(UP, 10.01f)},
        {"half turn apart", Quaternion::Identity(), Quaternion::FromAxisAngle(RIGHT, 179)},
    };
    using Interpolation = Quaternion (*)(const Quaternion&, const Quaternion&, float);
    // Both functions share a signature and meet the same demands at the ends and the middle, so
    // one loop can test them.
    const struct {
        const char* name;
        Interpolation interpolate;
    } interpolations[] = {{"Nlerp", &Quaternion::Nlerp}, {"Slerp", &Quaternion::Slerp}};

    for (const auto& c : cases) {
        for (const auto& f : interpolations) {
            SCOPED_TRACE(testing::Message() << f.name << ": " << c.label);
            // Angle measures the short way. In the other hemisphere case it is 90, so the middle
            // must lie 45 from each end.
            const float total = Quaternion::Angle(c.a, c.b);
            EXPECT_LT(Quaternion::Angle(f.interpolate(c.a, c.b, 0.0f), c.a), 0.001f);
            EXPECT_LT(Quaternion::Angle(f.interpolate(c.a, c.b, 1.0f), c.b), 0.001f);
            // Both are symmetric at the middle; going the long way round would put it far from both ends.
            Quaternion middle = f.interpolate(c.a, c.b, 0.5f);
            // Blending two unit quaternions linearly gives a shorter one, so Nlerp has to
            // normalize its result.
            EXPECT_NEAR(Quaternion::Dot(middle, middle), 1.0f, 1e-5f);
            EXPECT_NEAR(Quaternion::Angle(c.a, middle), total * 0.5f, 0.001f);
            EXPECT_NEAR(Quaternion::Angle(middle, c.b), total * 0.5f, 0.001f);
        }
    }
}

// Covers Slerp alone: Nlerp follows the same arc but not at an even rate, so it matches total * t
// only at the ends and the middle.
TEST(Quaternion, SlerpTurnsAtAnEvenRate) {
    Quaternion a = Quaternion::FromAxisAngle(RIGHT, 20);
    Quaternion b = Quaternion::FromAxisAngle(UP, 140);
    const float total = Quaternion::Angle(a, b);
    for (float t : {0.1f, 0.25f, 0.8f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, t)), total * t, 0.01f);
    }
}

TEST(Matrix4x4, TrsTimesItsInverseIsIdentity) {
    // Unequal scales rule out an inverse made by transposing, a negative one mirrors, and 0.01
    // makes the inverse scale by 100, which also magnifies rounding errors.
    const struct {
        Vector3 translation;
        Vector3 euler;
        Vector3 scale;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
        {{-5, 0.5f, 7}, {30, 45, 60}, {1, 2, 3}},  {{10, -20, 30}, {-80, 170, 5}, {-1, 1, 1}},
        {{0.1f, 0, 0}, {90, 0, 0}, {0.01f, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.translation) << " " << testing::PrintToString(c.euler) << " "
                     << testing::PrintToString(c.scale));
        Matrix4x4 m = Matrix4x4::TRS(c.translation, Quaternion::FromEuler(c.euler), c.scale);
        Matrix4x4 inverse = m.InverseAffine();
        // Both orders are checked, since matrix products do not commute.
        for (const Matrix4x4& product : {m * inverse, inverse * m}) {
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 4; ++column) {
                    EXPECT_NEAR(product.At(row, column), row == column ? 1.0f : 0.0f, 1e-4f)
                        << "row " << row << " column " << column;
                }
            }
        }
    }
}

TEST(Matrix4x4, MultiplyPointScalesThenRotatesThenTranslates) {
    // The unequal scales make the order visible: turning before scaling would send FORWARD to
    // (2,0,0) and then to (3,2,3), not (5,2,3).
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::FromAxisAngle(UP, 90), {2, 3, 4});
    ExpectNear(m.MultiplyPoint(FORWARD), {5, 2, 3}); // (0,0,4) turned to (4,0,0), then moved
    ExpectNear(m.MultiplyPoint(RIGHT), {1, 2, 1});   // (2,0,0) turned to (0,0,-2), then moved
    ExpectNear(m.MultiplyPoint(UP), {1, 5, 3});      // (0,3,0) is on the axis
    ExpectNear(m.MultiplyVector(RIGHT), {0, 0, -2}); // directions are not moved
    ExpectNear(m.InverseAffine().MultiplyPoint({5, 2, 3}), FORWARD);

    // A product applies the right-hand matrix first, as a child inside a parent.
    Matrix4x4 parent = Matrix4x4::TRS({0, 10, 0}, Quaternion::FromAxisAngle(FORWARD, 90), {1, 1, 1});
    // m scales p to (2,6,12), turns it to (12,6,-2) and moves it to (13,8,1); parent then turns
    // that to (-8,13,1) and lifts it to (-8,23,1).
    Vector3 p{1, 2, 3};
    ExpectNear((parent * m).MultiplyPoint(p), parent.MultiplyPoint(m.MultiplyPoint(p)), 1e-4f);
}

TEST(Bounds, IntersectRayHitsMissesAndStartsInside) {
    // The second argument is the full size, so the cube reaches from -1 to 1 on each axis.
    const Bounds cube({0, 0, 0}, {2, 2, 2});
    // Distances run to the entry point: from z = -5 to the face at -1 is 4, and a start inside
    // gives 0. In the last case, counted in x units, the ray is inside the y range from 1.5 to 3.5
    // but enters the x range only at 4.
    const struct {
        const char* label;
        Bounds box;
        Ray ray;
        bool hit;
        float distance;
    } cases[] = {
        {"straight at a face", cube, {{0, 0, -5}, FORWARD}, true, 4.0f},
        {"from the other side", cube, {{0, 0, 5}, -FORWARD}, true, 4.0f},
        {"diagonally at a corner",
         cube,
         {{-5, -5, -5}, Vector3(1, 1, 1).Normalized()},
         true,
         4.0f * std::sqrt(3.0f)},
        {"from inside", cube, {{0.5f, 0, 0}, UP}, true, 0.0f},
        {"off-centre box", Bounds({10, 0, 0}, {2, 4, 6}), {{0, 0, 0}, RIGHT}, true, 9.0f},
        {"parallel beside", cube, {{3, 0, -5}, FORWARD}, false, 0.0f},
        {"box behind", cube, {{0, 0, 5}, FORWARD}, false, 0.0f},
        {"pointing away", cube, {{-5, 0, 0}, -RIGHT}, false, 0.0f},
        // Crosses the x and y slabs, but leaves one before entering the other.
        {"past a corner", cube, {{-5, -2.5f, 0}, Vector3(1, 1, 0).Normalized()}, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        float distance = -1.0f;
        // The distance is read only after a hit; the zeros listed for misses are not compared.
        ASSERT_EQ(c.box.IntersectRay(c.ray, distance), c.hit);
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
            // The point is pushed slightly past the entry, because rounding could leave the exact
            // entry point just outside the box.
            EXPECT_TRUE(c.box.Contains(c.ray.GetPoint(distance + 1e-4f)));
        }
    }
}

TEST(Rect, ContainsIsInclusiveOfItsEdges) {
    const Rect rect(1, 2, 4, 3); // x 1..5, y 2..5
    // The far edges count too: {5, 5} is inside, so two rectangles that share an edge both contain
    // the points on it.
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{3, 3}, true},     {{1, 2}, true},     {{5, 5}, true},     {{1, 5}, true},    {{0.9f, 3}, false},
        {{5.1f, 3}, false}, {{3, 1.9f}, false}, {{3, 5.1f}, false}, {{-3, -3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(rect.Contains(c.point), c.inside);
    }
}
