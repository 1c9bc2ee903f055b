/*
 * Checks that a HUD element keeps its place and size on the screen while an orthographic camera
 * zooms. SetOrthoSize changes the camera and tells the registered observers, and the element then
 * scales its position and local scale by the same ratio. The tests step a frame before zooming,
 * after which the element is registered.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/ScreenFitting/HudOrthoAutoScale.h"
#include "Common.Components/ScreenFitting/OrthographicCamera.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Common::HudOrthoAutoScale;
using Engine::Vector3;

class HudOrthoAutoScaleTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        camera = &AddMainCamera(5.0f);
        zoom = &camera->Owner().AddComponent<OrthographicCamera>();
    }

    HudOrthoAutoScale& Hud(Vector3 at, Vector3 scale) {
        Engine::SceneObject& object = runtime->CreateObject("Score");
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<HudOrthoAutoScale>();
    }

    Engine::Camera* camera = nullptr;
    OrthographicCamera* zoom = nullptr;
};

TEST_F(HudOrthoAutoScaleTest, AZoomScalesTheElementWithTheCameraAndTheFirstSizeRestoresIt) {
    HudOrthoAutoScale& hud = Hud({2, 4, 3}, {1, 2, 1});
    StepFrames(1);
    EXPECT_EQ(zoom->ObserverCount(), 1u);
    EXPECT_FLOAT_EQ(hud.OriginalOrthoSize(), 5.0f);

    // The ratio is 4 / 5 = 0.8, so x goes from 2 to 1.6, y from 4 to 3.2 and the y scale from 2 to
    // 1.6. On the screen the height stays the same share above the middle: 4 / 10 before and 3.2 /
    // 8 after, both 0.4.
    zoom->SetOrthoSize(4.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    const Engine::Transform& t = hud.GetTransform();
    EXPECT_NEAR(t.Position().x, 1.6f, 1e-5f);
    EXPECT_NEAR(t.Position().y, 3.2f, 1e-5f);
    EXPECT_FLOAT_EQ(t.Position().z, 3.0f) << "z is kept";
    EXPECT_NEAR(t.LocalScale().y, 1.6f, 1e-5f);
    EXPECT_NEAR(t.LocalScale().z, 0.8f, 1e-5f) << "all three axes of the scale";
    EXPECT_FLOAT_EQ(hud.PrevOrthoSize(), 4.0f);
    // Where it is on the screen does not move.
    EXPECT_NEAR(camera->WorldToScreenPoint(t.Position()).y, 960.0f * (0.5f + 0.4f), 1e-2f);

    zoom->SetOrthoSize(5.0f);
    EXPECT_EQ(t.Position(), (Vector3{2, 4, 3}));
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 2, 1}));
}

TEST_F(HudOrthoAutoScaleTest, ObserversAreToldInOrderAndADestroyedOneIsNotCalled) {
    // Adds its tag to the size, so one list shows who was told, what and in which order: 103 is
    // the first recorder at size 3.
    struct Recorder : OrthographicCameraObserver {
        Recorder(std::vector<float>* newSeen, float newTag) : seen(newSeen), tag(newTag) {}
        std::vector<float>* seen;
        float tag;
        void OnChangeOrthoSize(float newSize) override { seen->push_back(tag + newSize); }
    };
    std::vector<float> seen;
    Recorder first{&seen, 100};
    Recorder second{&seen, 200};
    // Both recorders live on the stack and are registered by address, so they must outlast the
    // last SetOrthoSize call.
    zoom->AddObserver(first);
    zoom->AddObserver(second);
    HudOrthoAutoScale& hud = Hud({1, 1, 0}, {1, 1, 1});
    StepFrames(1);
    zoom->SetOrthoSize(3.0f);
    EXPECT_EQ(seen, (std::vector<float>{103, 203}));

    runtime->Destroy(hud.Owner());
    zoom->SetOrthoSize(2.0f);
    // Three observers were registered; the destroyed element has dropped out and the two recorders
    // remain.
    EXPECT_EQ(zoom->ObserverCount(), 2u);
}

TEST_F(HudOrthoAutoScaleTest, ANonOrthographicCameraIsReportedAndTheMainCameraIsTheDefault) {
    LogCapture log;
    // Set before the element is made, so its first look at the camera already finds the wrong
    // projection.
    camera->orthographic = false;
    HudOrthoAutoScale& hud = Hud({1, 1, 0}, {1, 1, 1});
    StepFrames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "The assigned camera must be orthographic."), 1);
    EXPECT_EQ(hud.selfCamera.Get(), camera);
}

} // namespace
