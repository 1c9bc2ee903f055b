/*
 * Checks the component that fits a camera's viewport height to the shape of the screen and
 * blackens what the viewport leaves free. Fit sets the screen size and makes a camera with its
 * maintainer, whose result can be read after the next stepped frame. The tests look at the
 * viewport numbers, at the draw commands and at pixels of an offscreen picture.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"
#include "PictureKit.h"

#include "Common.Components/ScreenFitting/AspectRatioMaintainer.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/OffscreenRenderer.h"

#include <gtest/gtest.h>

namespace {

using Common::AspectRatioMaintainer;

class AspectRatioMaintainerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
    }

    // A camera and its maintainer, fitted on their first frame to the screen of that size.
    AspectRatioMaintainer& Fit(int width, int height) {
        platform.SetScreenSize(width, height);
        Engine::SceneObject& object = runtime->CreateObject("Camera");
        auto& camera = object.AddComponent<Engine::Camera>();
        auto& maintainer = object.AddComponent<AspectRatioMaintainer>();
        // Has to be set before the next frame, which otherwise reports a missing camera.
        maintainer.camera = camera;
        return maintainer;
    }
};

TEST_F(AspectRatioMaintainerTest, TheTargetWidthShowsInFullWithTheHeightCentred) {
    struct Case {
        int width, height;
        float viewportHeight, bottom;
    };
    // The height is the width times 16/9, as a share of the screen height. For 1080 x 2340 that is
    // 1920 / 2340 = 0.8205, and half the rest, 0.0897, lies below. For 1536 x 2048 it is 1.3333,
    // so the viewport reaches past both edges and its bottom is negative.
    const Case cases[] = {
        {1080, 1920, 1.0f, 0.0f}, {1080, 2340, 0.8205f, 0.0897f}, {1536, 2048, 1.3333f, -0.1667f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        AspectRatioMaintainer& maintainer = Fit(c.width, c.height);
        maintainer.camera->viewport.x = 0.1f;
        maintainer.camera->viewport.width = 0.8f;
        StepFrames(1);
        const Engine::Rect v = maintainer.camera->viewport;
        EXPECT_NEAR(v.height, c.viewportHeight, 1e-4f);
        EXPECT_NEAR(v.y, c.bottom, 1e-4f);
        EXPECT_FLOAT_EQ(v.x, 0.1f) << "x and width are left alone";
        EXPECT_FLOAT_EQ(v.width, 0.8f);
        // Removes this camera, so that the next size is tested with a new one alone.
        runtime->Destroy(maintainer.Owner());
    }
}

TEST_F(AspectRatioMaintainerTest, TheScreenIsClearedToBlackBeforeItsCameraDrawsAndTheBarsStayBlack) {
    // The viewport takes 90 * 16 / 9 = 160 of the 195 rows, which leaves 17.5 at each end. Rows 5
    // and 190 are therefore in the bars and row 97 is in the white picture.
    AspectRatioMaintainer& maintainer = Fit(90, 195); // the shape of 1080 x 2340
    maintainer.camera->background = {1, 1, 1, 1};
    StepFrames(1);
    Engine::DrawList list;
    Engine::FrameBuilder::Build(list);
    ASSERT_GE(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].screenRect, (Engine::Rect{0, 0, 90, 195}));
    EXPECT_EQ(list.commands[0].color, (Engine::Color{0, 0, 0, 1}));
    Engine::OffscreenRenderer picture{90, 195};
    picture.Render(list);
    EXPECT_EQ(picture.PixelAt(45, 97), PictureKit::WHITE);
    EXPECT_EQ(picture.PixelAt(45, 5), PictureKit::BLACK);
    EXPECT_EQ(picture.PixelAt(45, 190), PictureKit::BLACK);

    // No frame is stepped here: switching off acts on the very next Build, whose first command is
    // the camera's own white clear.
    maintainer.SetEnabled(false);
    Engine::FrameBuilder::Build(list);
    EXPECT_EQ(list.commands[0].color, (Engine::Color{1, 1, 1, 1})) << "no clear once switched off";
}

TEST_F(AspectRatioMaintainerTest, AMissingCameraIsReported) {
    LogCapture log;
    AspectRatioMaintainer& maintainer = Fit(100, 100);
    maintainer.camera.Reset();
    StepFrames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
}

} // namespace
