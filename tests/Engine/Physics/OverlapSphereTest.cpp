/*
 * Checks the query that collects the colliders meeting a sphere into a buffer supplied by the
 * caller. Box places colliders in an empty scene, and Count runs the query into the fixture's own
 * buffer. The tests cover exact reach, buffer limits, when moved colliders become visible, and
 * rejected input. A randomized test compares the query with a plain loop over the colliders.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Engine::Collider;
using Engine::Physics;
using Engine::Vector3;

class OverlapSphere : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
    }

    Engine::BoxCollider3D& Box(Vector3 at, Vector3 size = {1, 1, 1}) {
        Engine::SceneObject& object = runtime->CreateObject("Box");
        object.GetTransform().SetPosition(at);
        auto& box = object.AddComponent<Engine::BoxCollider3D>();
        box.size = size;
        return box;
    }

    // The result is the number of pointers written, so it can never exceed the 100 slots of hits.
    size_t Count(Vector3 center, float radius) {
        return Physics::OverlapSphere(center, radius, hits.data(), hits.size());
    }

    // Reused between queries: entries past the last returned count may be left over from an
    // earlier one.
    std::array<Collider*, 100> hits{};
};

TEST_F(OverlapSphere, MeetsABoxWhenTheBoxComesWithinTheRadius) {
    Box({0, 0, 0});
    struct Case {
        Vector3 center;
        float radius;
        size_t expected;
    };
    // The unit box reaches 0.5 from its centre, so a sphere at x = 0.59 has a gap of 0.09 and
    // meets it with radius 0.1, while at 0.71 the gap of 0.21 is more than 0.2.
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, 1},                              // inside
        {{0.59f, 0, 0}, 0.1f, 1},                          // reaching just past a face
        {{0.71f, 0, 0}, 0.2f, 0},                          // just short of it
        {{0, -0.75f, 0}, 0.3f, 1},                         // below, reaching in
        {{0, 0, 0.7f}, 0.1f, 0},                           // in front, beyond the depth
        {{0.6f, 0.6f, 0}, 0.14f, 0},                       // off a corner: the corner is 0.1414 away
        {{0.6f, 0.6f, 0}, 0.15f, 1}, {{0, 0, 0}, 0.0f, 1}, // a point inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Count(c.center, c.radius), c.expected)
            << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
    }
}

TEST_F(OverlapSphere, WritesNoMoreThanTheBufferHoldsAndOnlyEnabledColliders) {
    for (int i = 0; i < 5; ++i) {
        // The boxes sit at x = 0 to 0.4 and each covers the origin, so all five meet the sphere
        // used below.
        Box({0.1f * static_cast<float>(i), 0, 0});
    }
    Engine::BoxCollider3D& off = Box({0, 0, 0});
    off.SetEnabled(false);
    std::array<Collider*, 4> small{};
    small.back() = reinterpret_cast<Collider*>(&small); // a marker that must survive
    // Three slots are offered although the array has four and five boxes qualify. The return value
    // is what was written, not what was met.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f, small.data(), 3), 3u);
    EXPECT_EQ(small.back(), reinterpret_cast<Collider*>(&small));
    EXPECT_EQ(Count({0, 0, 0}, 0.5f), 5u);
    // Searches the five results without assuming an order.
    EXPECT_EQ(std::count(hits.begin(), hits.begin() + 5, &off), 0);
}

TEST_F(OverlapSphere, SeesMovesFromTheNextFrameOrAtOnceWhenTold) {
    Engine::BoxCollider3D& box = Box({0, 0, 0});
    // This query also fixes the positions for the current frame, which is what the next query
    // still sees after the move.
    EXPECT_EQ(Count({5, 0, 0}, 0.2f), 0u);
    box.GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(Count({5, 0, 0}, 0.2f), 0u) << "the snapshot of this frame";
    // Makes later queries in the same frame use the new positions, for code that moves colliders
    // and cannot wait.
    Physics::MarkCollidersMoved();
    EXPECT_EQ(Count({5, 0, 0}, 0.2f), 1u);
    box.GetTransform().SetPosition({-5, 0, 0});
    StepFrames(1);
    EXPECT_EQ(Count({-5, 0, 0}, 0.2f), 1u);
    // Enabling and disabling are seen at once.
    box.SetEnabled(false);
    EXPECT_EQ(Count({-5, 0, 0}, 0.2f), 0u);
    Engine::BoxCollider3D& added = Box({7, 7, 0});
    EXPECT_EQ(Count({7, 7, 0}, 0.1f), 1u);
    EXPECT_EQ(hits[0], &added);
}

TEST_F(OverlapSphere, FindsExactlyWhatTestingEveryColliderFinds) {
    // Boxes of many sizes (one huge, some flat 2D ones) scattered widely, and random spheres.
    Engine::Random::Seed(99);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        Vector3 at{Engine::Random::Range(-20.0f, 20.0f), Engine::Random::Range(-30.0f, 30.0f),
                   Engine::Random::Range(-1.0f, 1.0f)};
        // Every fiftieth box is 25 wide, larger than the spread of the centres on one side, so it
        // has to be found from queries far from its own centre.
        float s = i % 50 == 0 ? 25.0f : Engine::Random::Range(0.05f, 2.5f);
        if (i % 7 == 0) {
            Engine::SceneObject& object = runtime->CreateObject("Flat");
            object.GetTransform().SetPosition(at);
            auto& flat = object.AddComponent<Engine::BoxCollider2D>();
            flat.size = {s, s * 0.5f};
            all.push_back(&flat);
        } else {
            all.push_back(&Box(at, {s, s * 1.3f, 0.4f}));
        }
    }
    // Has more room than the 300 colliders need, so a full buffer cannot hide a difference.
    std::array<Collider*, 400> found{};
    for (int q = 0; q < 2000; ++q) {
        if (q % 500 == 0) {
            StepFrames(1); // a new snapshot, binned for the radii of the frame before
        }
        Vector3 c{Engine::Random::Range(-25.0f, 25.0f), Engine::Random::Range(-35.0f, 35.0f),
                  Engine::Random::Range(-1.5f, 1.5f)};
        float r = Engine::Random::Range(0.0f, 3.0f);
        size_t n = Physics::OverlapSphere(c, r, found.data(), found.size());
        std::vector<Collider*> got(found.begin(), found.begin() + static_cast<long>(n));
        std::vector<Collider*> expected;
        for (Collider* collider : all) {
            // The reference answer: a box counts when its nearest point lies within the radius,
            // touching included. Squares avoid a root.
            if (collider->WorldBounds().SquaredDistance(c) <= r * r) {
                expected.push_back(collider);
            }
        }
        // The query promises no order, so both lists are sorted. Comparing whole lists also
        // catches a collider that is reported twice.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(got, expected) << "query " << q;
    }
}

TEST_F(OverlapSphere, BadQueriesFindNothing) {
    // Lies where a valid query of radius 1 would meet it, so a zero below comes from the bad
    // argument.
    Box({0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Count({nan, 0, 0}, 1.0f), 0u);
    EXPECT_EQ(Count({0, inf, 0}, 1.0f), 0u);
    EXPECT_EQ(Count({0, 0, 0}, -1.0f), 0u);
    EXPECT_EQ(Count({0, 0, 0}, nan), 0u);
    EXPECT_EQ(Count({0, 0, 0}, inf), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, nullptr, 10), 0u);
    // Finite, but beyond the range of a 64-bit integer, so turning such a coordinate directly into
    // a cell index would be undefined behaviour.
    EXPECT_EQ(Count({1e30f, -1e30f, 0}, 1.0f), 0u);
}

} // namespace
