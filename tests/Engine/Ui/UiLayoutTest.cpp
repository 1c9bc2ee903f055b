#include "HeadlessFixture.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiLayoutElement.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiVerticalLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Rect;

// A 200 x 300 list pivoted at its centre, so its own rect spans (-100, -150) to (100, 150).
class UiLayoutTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        Engine::SceneObject& object = Engine::CreateObject("List");
        list = &object.AddComponent<Engine::UiRect>();
        list->size = {200, 300};
        layout = &object.AddComponent<Engine::UiVerticalLayout>();
    }

    Engine::UiRect& Add(const char* name, float ownHeight, float minHeight = -1.0f) {
        Engine::SceneObject& object = Engine::CreateObject(name);
        object.GetTransform().SetParent(&list->GetTransform(), false);
        auto& rect = object.AddComponent<Engine::UiRect>();
        rect.size = {50, ownHeight};
        rect.anchoredPosition = {999, 999}; // ignored under a layout
        if (minHeight >= 0.0f) {
            object.AddComponent<Engine::UiLayoutElement>().minHeight = minHeight;
        }
        return rect;
    }

    Engine::UiRect* list = nullptr;
    Engine::UiVerticalLayout* layout = nullptr;
};

TEST_F(UiLayoutTest, ChildrenStackFromTheTopInSiblingOrder) {
    Engine::UiRect& a = Add("A", 40);
    Engine::UiRect& b = Add("B", 40, 60); // the layout element's height wins
    Engine::UiRect& c = Add("C", 20);
    EXPECT_EQ(a.RectInParent(), Rect(-100, 110, 200, 40));
    EXPECT_EQ(b.RectInParent(), Rect(-100, 50, 200, 60));
    EXPECT_EQ(c.RectInParent(), Rect(-100, 30, 200, 20));

    // Moving one in the sibling order moves it on the screen; the others keep their order.
    c.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(c.GetTransform().GetSiblingIndex(), 0u);
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1u);
    EXPECT_EQ(c.RectInParent(), Rect(-100, 130, 200, 20));
    EXPECT_EQ(a.RectInParent(), Rect(-100, 90, 200, 40));
    c.GetTransform().SetSiblingIndex(99); // past the end: last
    EXPECT_EQ(c.GetTransform().GetSiblingIndex(), 2u);

    // An inactive child takes no room; padding and spacing are kept.
    a.Owner().SetActive(false);
    layout->paddingTop = 10;
    layout->paddingLeft = 5;
    layout->spacing = 4;
    EXPECT_EQ(b.RectInParent(), Rect(-95, 80, 195, 60));
    EXPECT_EQ(c.RectInParent(), Rect(-95, 56, 195, 20));

    // With the layout off, the anchors place the children again.
    layout->SetEnabled(false);
    EXPECT_EQ(c.RectInParent(), Rect(974, 989, 50, 20));
}

TEST_F(UiLayoutTest, SetHeightKeepsTheAnchors) {
    Engine::UiRect& fixed = Add("Fixed", 10);
    layout->SetEnabled(false);
    fixed.SetHeight(70);
    EXPECT_EQ(fixed.RectSize().y, 70.0f);
    // Stretched over half the parent's height, the anchors give 150 of the 70.
    fixed.anchorMin = {0, 0.25f};
    fixed.anchorMax = {1, 0.75f};
    fixed.SetHeight(70);
    EXPECT_EQ(fixed.size.y, -80.0f);
    EXPECT_EQ(fixed.RectSize().y, 70.0f);
}

} // namespace
