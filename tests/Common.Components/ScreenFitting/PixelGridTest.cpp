/*
 * Checks two components that work in pixels of a reference screen. PixelTransform keeps
 * whole-number x and y and turns them into a position, one pixel being the orthographic size
 * divided by half the reference height. PixelScaler turns a width and height in pixels into a
 * local scale. Both leave the transform's z alone.
 */
#include "HeadlessFixture.h"

#include "Common.Components/ScreenFitting/PixelScaler.h"
#include "Common.Components/ScreenFitting/PixelTransform.h"

#include <gtest/gtest.h>

namespace {

using Common::PixelScaler;
using Common::PixelTransform;
using Engine::Vector3;

class PixelGridTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        object = &runtime->CreateObject("Icon");
    }
    Engine::SceneObject* object = nullptr;
};

TEST_F(PixelGridTest, SetFromWorldPositionRoundsTowardsMinusInfinityAndSnaps) {
    auto& pixel = object->AddComponent<PixelTransform>();
    EXPECT_FLOAT_EQ(pixel.UnitsPerPixel(), 1.0f / 384.0f);
    struct Case {
        Vector3 world;
        int x, y;
    };
    // -0.1 * 384 = -38.4 becomes -39, and -0.0001 * 384 becomes -1, where cutting off the fraction
    // would give -38 and 0.
    const Case cases[] = {
        {{-0.1f, 0.1f, 7}, -39, 38}, {{0.0f, -0.0001f, 7}, 0, -1}, {{1.0f, 2.0f, 7}, 384, 768}};
    for (const Case& c : cases) {
        pixel.SetFromWorldPosition(c.world);
        EXPECT_EQ(pixel.x, c.x);
        EXPECT_EQ(pixel.y, c.y);
        const Vector3 at = object->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, static_cast<float>(c.x) / 384.0f);
        EXPECT_FLOAT_EQ(at.y, static_cast<float>(c.y) / 384.0f);
        EXPECT_FLOAT_EQ(at.z, 0.0f) << "z is the transform's own";
    }
}

// The fields are the source of truth: x and y set on the transform from outside last only until
// the next frame, while a new z stays.
TEST_F(PixelGridTest, APixelTransformSnapsBackEveryFrame) {
    auto& pixel = object->AddComponent<PixelTransform>();
    pixel.x = 10;
    pixel.y = -20;
    pixel.orthographicSize = 2.0f;
    const float unit = 2.0f / 384.0f;
    object->GetTransform().SetPosition({5, 5, 3});
    StepFrames(1);
    EXPECT_EQ(object->GetTransform().Position(), (Vector3{unit * 10, unit * -20, 3}));
    object->GetTransform().SetPosition({1, 1, 4});
    StepFrames(1);
    EXPECT_EQ(object->GetTransform().Position(), (Vector3{unit * 10, unit * -20, 4}));
}

// For positions 767 / 2 is 383, with the half dropped. For sizes it is 383.5, so a width of 767
// gives exactly 2 and a height of 383 gives slightly less than 1.
TEST_F(PixelGridTest, OddReferenceHeightsHalveAsAnIntegerForPositionsAndExactlyForSizes) {
    auto& pixel = object->AddComponent<PixelTransform>();
    pixel.targetResolutionHeight = 767;
    EXPECT_FLOAT_EQ(pixel.UnitsPerPixel(), 1.0f / 383.0f);

    auto& scaler = object->AddComponent<PixelScaler>();
    scaler.preferredScreenHeight = 767;
    scaler.width = 767;
    scaler.height = 383;
    object->GetTransform().SetLocalScale({9, 9, 5});
    scaler.ApplyPixelScale();
    const Vector3 scale = object->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f);
    EXPECT_FLOAT_EQ(scale.y, 383.0f / 383.5f);
    EXPECT_FLOAT_EQ(scale.z, 5.0f);
}

} // namespace
