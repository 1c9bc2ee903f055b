/*
 * Checks the component that finds a camera by its object's name, hands it to a canvas and switches
 * off the object of the camera the canvas had before. The fixture makes a canvas and two cameras,
 * and Resolve makes a resolver with the given settings. The resolver does its work when its object
 * is switched on, so the result is there when Resolve returns and no frame is stepped.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/ScreenFitting/CanvasCameraResolver.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

namespace {

using Common::CanvasCameraResolver;

class CanvasCameraResolverTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        canvas = &runtime->CreateObject("Hud").AddComponent<Engine::UiCanvas>();
        hudCamera = &runtime->CreateObject("Hud Camera").AddComponent<Engine::Camera>();
        oldCamera = &runtime->CreateObject("Old Camera").AddComponent<Engine::Camera>();
    }

    // Made switched off so that the settings are in place for its creation step.
    void Resolve(const char* cameraName, bool withCanvas = true) {
        Engine::SceneObject& object = runtime->CreateObject("Resolver");
        object.SetActive(false);
        auto& resolver = object.AddComponent<CanvasCameraResolver>();
        if (withCanvas) {
            resolver.canvas = *canvas;
        }
        resolver.cameraName = cameraName;
        object.SetActive(true);
    }

    // Plain pointers to components that belong to their scene objects; SetUp fills them anew for
    // each test.
    Engine::UiCanvas* canvas = nullptr;
    Engine::Camera* hudCamera = nullptr;
    Engine::Camera* oldCamera = nullptr;
};

TEST_F(CanvasCameraResolverTest, TheNamedCameraReplacesTheCanvasCameraWhichIsSwitchedOff) {
    canvas->camera = *oldCamera;
    Resolve("Hud Camera");
    EXPECT_EQ(canvas->camera.Get(), hudCamera);
    EXPECT_FALSE(oldCamera->Owner().ActiveSelf());
    EXPECT_TRUE(hudCamera->Owner().ActiveSelf());
}

// The old camera is switched off without being compared with the found one. When both are the
// same, the canvas ends up with a camera whose object is inactive.
TEST_F(CanvasCameraResolverTest, TheCurrentCameraFoundByNameIsSwitchedOffAllTheSame) {
    canvas->camera = *hudCamera;
    Resolve("Hud Camera");
    EXPECT_EQ(canvas->camera.Get(), hudCamera);
    EXPECT_FALSE(hudCamera->Owner().ActiveSelf());
}

// A name that matches no object is logged with that name. An object without a camera, an empty
// name and a missing canvas add up to the three assertions.
TEST_F(CanvasCameraResolverTest, MissingSettingsOrCameraAreReportedAndTheCanvasKeepsItsCamera) {
    LogCapture log;
    canvas->camera = *oldCamera;
    Resolve("Nowhere");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Nowhere"), 1);
    Resolve("Hud"); // an object without a camera
    Resolve("");
    Resolve("Hud Camera", false);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 3);
    EXPECT_EQ(canvas->camera.Get(), oldCamera);
    EXPECT_TRUE(oldCamera->Owner().ActiveSelf());
}

} // namespace
