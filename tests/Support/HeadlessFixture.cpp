/*
 * Runs an engine without a window for one test, turning world positions into pointer events
 * through the current main camera and advancing time just when frames are stepped.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

void HeadlessFixture::SetUp() {
    Engine::Log::SetEchoLevel(Engine::LogType::Warning);
    // A fixed seed gives each test the same random draws on every run.
    Engine::Random::Seed(12345);
    runtime = std::make_unique<Engine::Runtime>(platform);
}

void HeadlessFixture::TearDown() {
    runtime.reset();
}

void HeadlessFixture::StartScene(std::function<void(Engine::Scene&)> builder) {
    runtime->RegisterScene("Test", std::move(builder));
    runtime->Start("Test");
}

void HeadlessFixture::StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Step();
    }
}

Engine::Camera& HeadlessFixture::AddMainCamera(float orthographicSize) {
    Engine::SceneObject& object = runtime->CreateObject("Main Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.orthographicSize = orthographicSize;
    camera.isMain = true;
    return camera;
}

Engine::Vector2 HeadlessFixture::WorldToScreen(Engine::Vector3 world) const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) {
        // Without a main camera, x and y pass through unchanged as screen coordinates.
        return world.XY();
    }
    return camera->WorldToScreenPoint(world).XY();
}

void HeadlessFixture::TapAt(Engine::Vector3 world) {
    PressAt(world);
    // Press and release fall in separate frames, so the engine handles them one after the other.
    StepFrames(1);
    ReleaseAt(world);
    StepFrames(1);
}
