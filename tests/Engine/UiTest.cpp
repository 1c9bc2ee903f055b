/*
 * Checks how UI elements get from anchored positions to screen rectangles, draw commands and
 * pointer presses, and how sprites are placed through the camera. SetUp gives each test a main
 * camera and a 540 x 960 canvas; a test adds its objects, then reads a built DrawList in order or
 * sends pointer input and steps a frame. Screen rectangles start from the bottom left, with y
 * upwards. A new screen size shows in ScreenRect at once, without a frame.
 */
#include "HeadlessFixture.h"

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"

#include <gtest/gtest.h>

namespace {

class Counter : public Engine::Component {
public:
    int clicks = 0;
    int presses = 0;
    void Count() { ++clicks; }

protected:
    void OnPointerPressed() override { ++presses; }
};

class UiTest : public HeadlessFixture {
protected:
    Engine::SceneObject* canvas = nullptr;

    Engine::SceneObject& AddElement(const char* name, Engine::SceneObject& parent,
                                    Engine::Vector2 anchoredPosition, Engine::Vector2 size) {
        Engine::SceneObject& object = Engine::CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<Engine::UiRect>();
        rect.anchoredPosition = anchoredPosition;
        rect.size = size;
        return object;
    }

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        // The tests fetch this camera through Camera::Main(), and its clear is the first draw
        // command, so what they draw starts at index 1 while it is active.
        AddMainCamera();
        canvas = &Engine::CreateObject("Canvas");
        canvas->AddComponent<Engine::UiCanvas>();
        auto& rect = canvas->AddComponent<Engine::UiRect>();
        rect.size = {540, 960};
    }
};

TEST_F(UiTest, ElementsAreLaidOutFromTheCanvasCentreAndDrawnInHierarchyOrder) {
    Engine::SceneObject& panel = AddElement("Panel", *canvas, {0, 100}, {200, 100});
    panel.AddComponent<Engine::UiImage>().color = {1, 0, 0, 1};
    Engine::SceneObject& label = AddElement("Label", panel, {50, 0}, {100, 50});
    label.AddComponent<Engine::UiText>().text = "7";
    Engine::SceneObject& bar = AddElement("Bar", *canvas, {0, -300}, {400, 20});
    bar.AddComponent<Engine::UiSlider>().SetValue(0.25f);

    // The canvas centre is (270, 480) on this screen. The panel's centre is 100 above it, and less
    // half its size that gives (170, 530). The label is placed from the panel's centre: (320, 580)
    // less (50, 25) is (270, 555).
    EXPECT_EQ(Engine::UiCanvas::ScreenRect(*panel.GetComponent<Engine::UiRect>()),
              Engine::Rect(170, 530, 200, 100));
    EXPECT_EQ(Engine::UiCanvas::ScreenRect(*label.GetComponent<Engine::UiRect>()),
              Engine::Rect(270, 555, 100, 50));

    Engine::DrawList list;
    Engine::FrameBuilder::Build(list);
    using Kind = Engine::DrawCommand::Kind;
    ASSERT_EQ(list.commands.size(), 5u); // camera clear, panel, label, bar background, bar fill
    EXPECT_EQ(list.commands[1].kind, Kind::FillRect);
    EXPECT_EQ(list.commands[1].color, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(list.commands[2].kind, Kind::Text);
    EXPECT_EQ(*list.commands[2].text, "7");
    // The bar's centre is (270, 180), so its left end is at 70 and its bottom at 170; a value of
    // 0.25 fills 100 of its 400 width from the left.
    EXPECT_EQ(list.commands[4].screenRect, Engine::Rect(70, 170, 100, 20));
}

TEST_F(UiTest, ACanvasLiesInItsCamerasPictureOrElseInTheLargestAreaOfItsShapeOnTheScreen) {
    // A 540 x 960 element filling the canvas, on screens of other shapes.
    Engine::SceneObject& whole = AddElement("Whole", *canvas, {0, 0}, {540, 960});
    auto rectOf = [&] { return Engine::UiCanvas::ScreenRect(*whole.GetComponent<Engine::UiRect>()); };
    // The smaller ratio sets the scale: 1080/540 is 2 and 2340/960 about 2.44, so the canvas is
    // 1080 x 1920 and the 420 pixels left over are split into 210 below and above. On 1920 x 1080
    // the scale is 1.125.
    platform.SetScreenSize(1080, 2340);
    EXPECT_EQ(rectOf(), Engine::Rect(0, 210, 1080, 1920)); // centred, nothing off the sides
    platform.SetScreenSize(1920, 1080);
    EXPECT_EQ(rectOf(), Engine::Rect(656.25f, 0, 607.5f, 1080));

    Engine::Camera* camera = Engine::Camera::Main();
    camera->viewport = {0.25f, 0.1f, 0.5f, 0.8f};
    canvas->GetComponent<Engine::UiCanvas>()->camera = *camera;
    // The picture's corner is at (480, 108). The ratios are about 1.78 and 0.9, so the canvas is
    // 486 x 864, centred on x 960.
    EXPECT_EQ(rectOf(), Engine::Rect(960 - 243, 108, 486, 864)); // in the picture's 960 x 864
    Engine::DrawList list;
    Engine::FrameBuilder::Build(list);
    bool clipped = false;
    for (const Engine::DrawCommand& c : list.commands) {
        clipped =
            clipped || (c.kind == Engine::DrawCommand::Kind::Clip && c.screenRect == camera->PixelRect());
    }
    EXPECT_TRUE(clipped) << "a camera's canvas draws nothing on the bars";
    platform.SetScreenSize(540, 960);
}

TEST_F(UiTest, AnImageThatCoversTheScreenReachesIntoTheBarsAndTakesPressesThere) {
    Engine::Camera& camera = *Engine::Camera::Main();
    camera.Owner().SetActive(false);
    Engine::SceneObject& backdrop = AddElement("Backdrop", *canvas, {0, 0}, {540, 960});
    auto& image = backdrop.AddComponent<Engine::UiImage>();
    image.color = {0.9f, 0.8f, 0.6f, 1};
    image.coversScreen = true;
    platform.SetScreenSize(1920, 1080);
    StepFrames(1);
    Engine::DrawList list;
    Engine::FrameBuilder::Build(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].screenRect, Engine::Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Engine::UiCanvas::PickAtScreenPoint(nullptr, {960, 540}), &backdrop);
    // The canvas's own area only reaches from x 656.25 to 1263.75 here, so x 100 lies in the left
    // bar and is hit because the image covers the screen.
    EXPECT_EQ(Engine::UiCanvas::PickAtScreenPoint(nullptr, {100, 540}), &backdrop);
    image.raycastTarget = false;
    EXPECT_EQ(Engine::UiCanvas::PickAtScreenPoint(nullptr, {100, 540}), nullptr);

    // In a canvas kept inside its camera's picture, the clip is lifted for it alone.
    camera.Owner().SetActive(true);
    canvas->GetComponent<Engine::UiCanvas>()->camera = camera;
    // Build has to start the list afresh: were the earlier command still in it, the search below
    // would stop at index 0 and the assert would fail.
    Engine::FrameBuilder::Build(list);
    using Kind = Engine::DrawCommand::Kind;
    size_t at = 0;
    while (at < list.commands.size() && list.commands[at].color != image.color) {
        ++at;
    }
    // Keeps at - 1 and at + 1 in range, as a backdrop that was not found leaves at equal to the
    // size. The empty rectangle in the Clip before it means no clip, and the Clip after it brings
    // the camera's back.
    ASSERT_TRUE(at > 0 && at + 1 < list.commands.size());
    EXPECT_EQ(list.commands[at].screenRect, Engine::Rect(0, 0, 1920, 1080));
    EXPECT_EQ(list.commands[at - 1].kind, Kind::Clip);
    EXPECT_EQ(list.commands[at - 1].screenRect, Engine::Rect());
    EXPECT_EQ(list.commands[at + 1].kind, Kind::Clip);
    EXPECT_EQ(list.commands[at + 1].screenRect, camera.PixelRect());
    platform.SetScreenSize(540, 960);
}

TEST_F(UiTest, ButtonClickNeedsPressAndReleaseOnItAndTakesThePointerBeforeTheWorld) {
    // A world collider right under the button must not get the press.
    Engine::SceneObject& world = Engine::CreateObject("World");
    // At 96 pixels to a unit the collider's 10 units are 960 pixels, so it lies under every point
    // pressed here.
    world.AddComponent<Engine::BoxCollider2D>().size = {10, 10};
    Counter& worldCounter = world.AddComponent<Counter>();

    Engine::SceneObject& button = AddElement("Start", *canvas, {0, 0}, {200, 80});
    button.AddComponent<Engine::UiImage>();
    auto& uiButton = button.AddComponent<Engine::UiButton>();
    Counter& target = button.AddComponent<Counter>();
    uiButton.Bind<&Counter::Count>(target);

    // Press and release both come before the one frame and still make a click. The release point
    // differs from the press but is on the button, which spans x 170 to 370 and y 440 to 520.
    platform.Press({270, 480});
    platform.Release({280, 470});
    StepFrames(1);
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(worldCounter.presses, 0);

    platform.Press({270, 480});
    platform.Release({10, 10}); // dragged off the button: no click
    StepFrames(1);
    EXPECT_EQ(target.clicks, 1);

    button.SetActive(false);
    platform.Press({270, 480});
    StepFrames(1);
    // The count is 1 in all, so the press that was dragged off the button did not reach the world
    // either.
    EXPECT_EQ(worldCounter.presses, 1);
}

TEST_F(UiTest, SpritesAreSortedByOrderAndPlacedThroughTheCamera) {
    auto texture = std::make_shared<Engine::Texture>("T", 100, 100);
    auto sprite = Engine::Sprite::Whole(texture, 100.0f);
    Engine::SceneObject& front = Engine::CreateObject("Front");
    auto& frontRenderer = front.AddComponent<Engine::SpriteRenderer>();
    frontRenderer.sprite = sprite;
    // Front is made first but has the higher order, so Back has to come before it in the list.
    // Both share one texture, so their rectangles tell them apart.
    frontRenderer.sortingOrder = 2;
    Engine::SceneObject& back = Engine::CreateObject("Back");
    back.GetTransform().SetPosition({1, 0, 0});
    back.AddComponent<Engine::SpriteRenderer>().sprite = sprite;
    canvas->SetActive(false);

    Engine::DrawList list;
    Engine::FrameBuilder::Build(list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[1].texture, texture.get());
    // 10 world units span 960 pixels: one unit is 96 pixels, centred on the screen.
    EXPECT_EQ(list.commands[1].screenRect, Engine::Rect(270 + 48, 432, 96, 96));
    EXPECT_EQ(list.commands[2].screenRect, Engine::Rect(270 - 48, 432, 96, 96));
}

} // namespace
