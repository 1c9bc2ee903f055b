/*
 * Runs an engine without a window for one test. The constructor sets up the save folder, SetUp
 * makes the runtime, and StartScene gives it a scene; after that, time passes only through the
 * frames a test steps. Pointer helpers put events into the platform, and the next step lets the
 * scene react to them. TearDown ends the runtime before the destructor removes the folder.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"

#include "ScratchFolder.h"

#include <cmath>
#include <system_error>

// A derived SetUp calls this first, since the runtime is null until then.
void HeadlessFixture::SetUp() {
    Engine::Log::SetEchoLevel(Engine::LogType::Warning);
    runtime = std::make_unique<Engine::Runtime>(platform);
}

void HeadlessFixture::TearDown() {
    // Ends the runtime while the save folder and the derived fixture's members still exist.
    runtime.reset();
}

// Made before the members of a derived fixture, so that a folder one of them sets (a log folder, a
// save folder of its own) is the one in force during the test.
HeadlessFixture::HeadlessFixture() : saveFolder(ScratchFolder::NewFolder("save")) {
    Engine::DataFolders::SetPersistent(saveFolder);
}

HeadlessFixture::~HeadlessFixture() {
    Engine::DataFolders::SetPersistent({});
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(saveFolder, ignored);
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

void HeadlessFixture::StepSeconds(float seconds) {
    // Rounds because the division can fall just short of a whole number: 1 s at 1/60 s a frame is
    // 60 frames, and 61 are stepped.
    StepFrames(static_cast<int>(std::lround(seconds / platform.FrameTime())) + 1);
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
        // Without a main camera, world x and y are taken as the screen position itself.
        return world.XY();
    }
    return camera->WorldToScreenPoint(world).XY();
}

void HeadlessFixture::TapAt(Engine::Vector3 world) {
    PressAt(world);
    StepFrames(1);
    ReleaseAt(world);
    StepFrames(1);
}

void HeadlessFixture::Click(const char* name) {
    Engine::SceneObject* object = Engine::FindActiveObject(name);
    Engine::UiRect* rect = object ? object->GetComponent<Engine::UiRect>() : nullptr;
    ASSERT_NE(rect, nullptr) << "no active UI element " << name;
    // Worked out once, so press and release hit the same point even if the element moves in
    // between. The assertion above leaves Click alone; the calling test runs on.
    const Engine::Vector2 at = Engine::UiCanvas::ScreenRect(*rect).Center();
    platform.Press(at);
    StepFrames(1);
    platform.Release(at);
    StepFrames(1);
}

std::string HeadlessFixture::TextOf(const char* name) const {
    Engine::SceneObject* object = Engine::FindActiveObject(name);
    Engine::UiText* text = object ? object->GetComponent<Engine::UiText>() : nullptr;
    // A missing object and one without a UiText give the same answer.
    return text ? text->text : "(inactive)";
}
