/*
 * Drives input processors, the touch collider and the camera pointer frame by frame on a headless
 * runtime and checks what they did. A processor runs one bound routine while a layer it names is
 * active and another while none is; the routines append a letter per call to a string, so a test
 * can compare the number and the order of runs at once. Layers are switched between calls to
 * StepFrames, and the effect on the routines shows in the frames that follow. Commands of the
 * touch collider are checked in the same way, and faulty set-ups are checked through captured log
 * messages and exceptions.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/Command.h"
#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Common.Components/Input/CameraPointerInput.h"
#include "Common.Components/Input/InputFieldManager.h"
#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputProcessor.h"
#include "Common.Components/Input/InputProcessorManager.h"
#include "Common.Components/Input/TouchCollider.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/FrameworkError.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Ui/UiInputField.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Common::InputFieldManager;
using Common::InputLayer;
using Common::InputProcessor;
using Common::InputProcessorManager;

namespace {

// Counts what a processor's two routines were asked to do, frame by frame.
struct Routines {
    std::string runs;
    bool fail = false;
    void Input() {
        // The letter is added before the throw, so a failing run is still counted.
        runs += "I";
        if (fail) {
            throw std::runtime_error("input went wrong");
        }
    }
    void Removed() { runs += "R"; }
};

// Two layers, "Game" and "Menu", and processors that follow them through the main camera.
class InputProcessorTest : public HeadlessFixture {
protected:
    InputLayer* game = nullptr;
    InputLayer* menu = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        InputFieldManager::OnDomainReload();
        // The two layers belong to the scene's objects; the raw pointers serve only for as long as
        // that scene is loaded.
        StartScene([this](Engine::Scene& scene) {
            game = &scene.CreateObject("Game").AddComponent<InputLayer>();
            menu = &scene.CreateObject("Menu").AddComponent<InputLayer>();
        });
        AddMainCamera();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        InputFieldManager::OnDomainReload();
    }

    // The routines are bound by address, so the Routines object has to outlive the frames stepped
    // with this processor.
    InputProcessor& AddProcessor(const char* name, Routines& routines, std::vector<std::string> layerNames) {
        Engine::SceneObject& object = Engine::CreateObject(name);
        // Set before the object is active, as a scene would: the creation step reads them.
        object.SetActive(false);
        InputProcessor& processor = object.AddComponent<InputProcessor>();
        processor.inputLayerNameList = std::move(layerNames);
        processor.referenceCameraName = "Main Camera";
        processor.SetInputProcess(InputProcessor::Process::Bind<&Routines::Input>(&routines));
        processor.SetInputRemovedProcess(InputProcessor::Process::Bind<&Routines::Removed>(&routines));
        object.SetActive(true);
        return processor;
    }
};

TEST_F(InputProcessorTest, EachFrameRunsTheInputRoutineWhileALayerIsActiveAndTheOtherWhileNoneIs) {
    Routines routines;
    InputProcessor& processor = AddProcessor("Player", routines, {"Game", "Menu"});
    // The removed routine runs in each frame without an active layer, not just once when a layer
    // goes: three frames give "RRR".
    StepFrames(3); // the layers are found on the first frame
    EXPECT_EQ(routines.runs, "RRR");

    menu->Activate();
    StepFrames(2);
    // Both layers are active now, yet the frame adds a single "I": two frames with Menu and one
    // with both make "III".
    game->Activate();
    StepFrames(1);
    EXPECT_EQ(routines.runs, "RRRIII");
    // The first in name order, whatever else is active.
    processor.GetActiveLayer().Match([&](InputLayer* layer) { EXPECT_EQ(layer, game); });
    // The change shows in GetActiveLayer at once, without a frame in between, and Menu takes over
    // because it was still active.
    game->Deactivate();
    processor.GetActiveLayer().Match([&](InputLayer* layer) { EXPECT_EQ(layer, menu); });

    menu->Deactivate();
    StepFrames(2);
    EXPECT_EQ(routines.runs, "RRRIIIRR");
}

TEST_F(InputProcessorTest, InactiveObjectsAreSkippedDisabledProcessorsDrivenAndAFocusedFieldStopsThemAll) {
    Routines first;
    Routines second;
    InputProcessor& a = AddProcessor("A", first, {"Game"});
    InputProcessor& b = AddProcessor("B", second, {"Game"});
    game->Activate();
    StepFrames(1);

    a.Owner().SetActive(false);
    // Disabling the component does not stop its routine, whereas deactivating the owner does:
    // after this frame B has run twice and A still once.
    b.SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(first.runs, "I");
    EXPECT_EQ(second.runs, "II");
    // A must be active again here, or its unchanged string below would prove nothing about the
    // focused field.
    a.Owner().SetActive(true);

    Engine::SceneObject& fieldObject = Engine::CreateObject("NameField");
    auto& field = fieldObject.AddComponent<Engine::UiInputField>();
    InputFieldManager::RegisterInputField(field);
    // Focus on a registered field holds back both processors although their layer is still active,
    // so two frames add no letter to either string.
    field.Focus();
    StepFrames(2);
    EXPECT_EQ(first.runs, "I");
    EXPECT_EQ(second.runs, "II");

    field.Blur();
    // One frame adds one letter: the two frames missed during the focus are not made up for.
    StepFrames(1);
    EXPECT_EQ(first.runs, "II");
    EXPECT_EQ(second.runs, "III");

    // A field destroyed while registered no longer counts.
    field.Focus();
    // The field is destroyed while it has the focus, without a Blur first, so the next "I" shows
    // that a field that is gone cannot block input.
    Engine::Destroy(fieldObject);
    StepFrames(1);
    EXPECT_EQ(first.runs, "III");
}

TEST_F(InputProcessorTest, AFailingInputRoutineIsReportedTwiceAndRunsAgainNextFrame) {
    Routines routines;
    routines.fail = true;
    AddProcessor("Player", routines, {"Game"});
    game->Activate();
    LogCapture log;
    StepFrames(2);
    EXPECT_EQ(routines.runs, "II");
    const std::vector<std::string> errors = log.Messages(Engine::LogType::Error);
    // Two frames with two reports each make four errors. Indexes 0 and 2 are the first report of
    // each frame and carry the text of the exception.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "input went wrong");
    EXPECT_EQ(errors[2], "input went wrong");
    // The exception does not get as far as the engine's own exception log; it ends up as plain
    // errors.
    EXPECT_TRUE(log.Messages(Engine::LogType::Exception).empty());
}

TEST_F(InputProcessorTest, OneManagerIsMadeOnDemandSurvivesSceneLoadsAndIsForgottenAtStartUp) {
    Routines routines;
    // No layers are needed, since this test is about registration only.
    AddProcessor("Player", routines, {});
    InputProcessorManager& manager = InputProcessorManager::Instance();
    EXPECT_EQ(&InputProcessorManager::Instance(), &manager);
    EXPECT_EQ(manager.Owner().Name(), "InputProcessorManager");
    EXPECT_NE(manager.GetComponent<InputFieldManager>(), nullptr);
    EXPECT_NE(manager.GetComponent<Common::DontDestroyOnLoadComponent>(), nullptr);
    EXPECT_EQ(manager.Count(), 1);

    runtime->RegisterScene("Other", [](Engine::Scene&) {});
    // Loading in Single mode replaces the current scene and destroys the processor with it, while
    // the manager has to stay, at the same address and with its count back at 0.
    runtime->LoadScene("Other", Engine::SceneLoadMode::Single);
    StepFrames(1);
    EXPECT_EQ(&InputProcessorManager::Instance(), &manager);
    EXPECT_EQ(manager.Count(), 0); // the processor went with its scene

    InputProcessorManager::OnDomainReload();
    // After the reload the next request makes a new manager, so the addresses differ.
    EXPECT_NE(&InputProcessorManager::Instance(), &manager);
}

TEST_F(InputProcessorTest, AProcessorWithoutCameraNameIsReportedAndFailsOnItsFirstFrame) {
    LogCapture log;
    Engine::SceneObject& object = Engine::CreateObject("Blind");
    // The object is already active, so the creation step runs inside AddComponent, with the camera
    // name still empty. That is why the assertion is logged before a frame has been stepped.
    InputProcessor& processor = object.AddComponent<InputProcessor>();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    StepFrames(1);
    EXPECT_EQ(log.Messages(Engine::LogType::Exception).size(), 1u);
    try {
        processor.ReferenceCamera();
        FAIL() << "no camera, no throw";
    } catch (const Common::CantBeNullException& e) {
        EXPECT_STREQ(e.what(), "ReferenceCamera can't be null");
    }

    Routines routines;
    InputProcessor& seeing = AddProcessor("Seeing", routines, {"Missing"});
    StepFrames(1);
    // A layer name that matches nothing is reported once and left out of the count, and the camera
    // is still found.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Missing"), 1);
    EXPECT_EQ(seeing.LayerCount(), 0);
    EXPECT_EQ(&seeing.ReferenceCamera(), Engine::Camera::Main());
}

// Leaves its mark in a string shared by several commands, which shows the order they ran in. The
// string is held by reference and must outlive the command.
class Record : public Common::Command {
public:
    Record(std::string& newLog, char newMark) : log(newLog), mark(newMark) {}
    void Execute() override { log += mark; }

private:
    std::string& log;
    char mark;
};

TEST_F(InputProcessorTest, ATouchColliderRunsItsCommandsInOrderOnAReleaseOverItsBox) {
    Engine::SceneObject& object = Engine::CreateObject("Button3d");
    object.AddComponent<Engine::BoxCollider3D>().size = {2, 2, 2};
    auto& touch = object.AddComponent<Common::TouchCollider>();
    std::string ran;
    touch.AddCommand(std::make_shared<Record>(ran, 'a'));
    touch.AddCommand(std::make_shared<Record>(ran, 'b'));
    StepFrames(1);

    PressAt({0, 0, 0});
    StepFrames(2);
    // A press held for two frames runs nothing; the commands wait for the release.
    EXPECT_EQ(ran, "");
    // The release is at another point than the press but still over the box, which is enough. The
    // tap at x 3 further down misses it.
    ReleaseAt({0.5f, 0, 0});
    StepFrames(2);
    EXPECT_EQ(ran, "ab");
    TapAt({3, 0, 0});
    EXPECT_EQ(ran, "ab");

    LogCapture log;
    // Without a box collider on its object the component logs one error, whose whole text is
    // "boxCollider".
    Engine::CreateObject("Bare").AddComponent<Common::TouchCollider>();
    StepFrames(1);
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"boxCollider"});
}

TEST_F(InputProcessorTest, PointerWorldPositionIsSeenThroughTheNamedCameraAtDepthZero) {
    Engine::SceneObject& guiCamera = Engine::CreateObject("Gui1Camera");
    // Placed away from the origin on x and z, so the result tells which camera was used: x must be
    // 100 like the camera, while z must be 0 and not -50.
    guiCamera.GetTransform().SetPosition({100, 0, -50});
    guiCamera.AddComponent<Engine::Camera>().orthographicSize = 5.0f;
    auto& pointer = Engine::CreateObject("Pointer").AddComponent<Common::CameraPointerInput>();
    EXPECT_TRUE(pointer.referenceCameraName.empty());

    platform.Move({270, 480}); // the centre of the screen
    StepFrames(1);
    const Engine::Vector3 at = pointer.PointerWorldPosition();
    EXPECT_FLOAT_EQ(at.x, 100.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);

    LogCapture log;
    Engine::SceneObject& lost = Engine::CreateObject("Lost");
    // The name has to be set before activation, because the camera is looked up then: the error is
    // there without a frame being stepped.
    lost.SetActive(false);
    auto& unseen = lost.AddComponent<Common::CameraPointerInput>();
    unseen.referenceCameraName = "Gui2Camera";
    lost.SetActive(true);
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"Gui2Camera"});
    EXPECT_THROW(unseen.PointerWorldPosition(), Common::FrameworkError);
}

} // namespace
