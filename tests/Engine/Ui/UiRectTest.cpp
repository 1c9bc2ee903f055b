/*
 * Checks how a UI element's rect follows from its anchors, pivot, size and anchored position, both
 * inside a parent and as a root. The fixture builds a parent and a child; tests change their
 * fields and read the resulting rect, which is relative to the parent's pivot.
 */
#include "HeadlessFixture.h"

#include "Engine/Ui/UiRect.h"

#include <gtest/gtest.h>

using Engine::Rect;
using Engine::UiRect;
using Engine::Vector2;

namespace {

class UiRectTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        // A 200 x 100 parent pivoted at its centre: its own rect spans (-100, -50) to (100, 50).
        Engine::SceneObject& parentObject = runtime->CreateObject("Panel");
        parent = &parentObject.AddComponent<UiRect>();
        parent->size = {200, 100};
        Engine::SceneObject& childObject = runtime->CreateObject("Element");
        childObject.GetTransform().SetParent(&parentObject.GetTransform(), false);
        child = &childObject.AddComponent<UiRect>();
    }

    UiRect* parent = nullptr;
    UiRect* child = nullptr;
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

} // namespace

// Anchors are fractions of the parent from its lower left corner, and size is added to the span
// between them. For the margin case the width is 200 - 20 = 180 and the pivot lies at x 0, so the
// left edge is 0 - 0.5 x 180 = -90.
TEST_F(UiRectTest, PlacesAnElementByItsAnchorsPivotSizeAndAnchoredPosition) {
    const struct {
        const char* label;
        Vector2 anchorMin, anchorMax, pivot, size, anchoredPosition;
        Rect expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {-10, -5, 20, 10}},
        {"offset from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, 10},
         {30, -5},
         {20, -10, 20, 10}},
        {"pinned to the top right by its corner", {1, 1}, {1, 1}, {1, 1}, {20, 10}, {0, 0}, {80, 40, 20, 10}},
        {"bottom left corner, pivot at its centre",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {20, 10},
         {0, 0},
         {-110, -55, 20, 10}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}},
        {"stretched across the top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 10}, {0, 0}, {-100, 40, 200, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case sets all five fields, so nothing carries over from the one before.
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->pivot = c.pivot;
        child->size = c.size;
        child->anchoredPosition = c.anchoredPosition;
        ExpectRect(child->RectInParent(), c.expected);
    }
}

TEST_F(UiRectTest, AStretchedElementFollowsItsParentsSize) {
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->size = {0, 0};
    // Changed after the child was set up: the child's size has to follow the parent's current one.
    parent->size = {400, 300};
    EXPECT_EQ(child->RectSize(), Vector2(400, 300));
    EXPECT_EQ(child->ParentRect(), parent);
}

TEST_F(UiRectTest, ARootElementIsPlacedAtItsAnchoredPosition) {
    // With the pivot in the lower left corner, the anchored position is that corner, so the rect
    // starts at (5, 7). A centred pivot would put the corner at (-95, -43).
    parent->pivot = {0, 0};
    parent->anchoredPosition = {5, 7};
    // A root has no parent rect, so callers must expect null here.
    EXPECT_EQ(parent->ParentRect(), nullptr);
    EXPECT_EQ(parent->PivotInParent(), Vector2(5, 7));
    ExpectRect(parent->RectInParent(), {5, 7, 200, 100});
}
