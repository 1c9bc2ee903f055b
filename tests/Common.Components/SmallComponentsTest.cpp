/*
 * Covers several small, unrelated components: notes and placeholders that remove themselves, a
 * marker that carries its object over a scene change, a web address opener and a frame rate label.
 * Each test builds its objects in a headless scene and then looks at what is left, what was passed
 * on or what is shown. Where an effect comes at creation it is checked at once, otherwise after
 * stepped frames.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/Comment.h"
#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Common.Components/Dummy.h"
#include "Common.Components/FrameRateView.h"
#include "Common.Components/HierarchyColor.h"
#include "Common.Components/LockTransform.h"
#include "Common.Components/RotationInRadians.h"
#include "Common.Components/UrlOpener.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiText.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands for any component that the clean-up components must leave alone.
class Probe : public Engine::Component {
public:
    // Set by the creation step, so a test can tell a component that was merely added from one that
    // was really started.
    bool created = false;

protected:
    void OnCreated() override { created = true; }
};

class SmallComponentsTest : public HeadlessFixture {};

// Three lifetimes are told apart here. A comment removes just itself at creation, a dummy takes
// its whole object along with the children, and the colour tag goes during the first frame. The
// lock and rotation components stay.
TEST_F(SmallComponentsTest, MarkersAndCleanUpComponentsVanishAtCreation) {
    // A weak handle, because the tag is destroyed during the test and a plain pointer could not be
    // asked whether it still exists.
    Engine::Weak<Common::HierarchyColor> tag;
    StartScene([&](Engine::Scene& scene) {
        Engine::SceneObject& root = scene.CreateObject("Root");
        root.AddComponent<Common::Comment>().SetText("Holds the board; rows come from the pool.");
        // Added after the comment on purpose: the comment removes itself while the object's
        // components are being created, and the next one must not be skipped.
        root.AddComponent<Probe>();
        tag = root.AddComponent<Common::HierarchyColor>();
        root.AddComponent<Common::LockTransform>();
        root.AddComponent<RotationInRadians>();

        Engine::SceneObject& placeholder = scene.CreateObject("Placeholder");
        placeholder.AddComponent<Common::Dummy>();
        Engine::SceneObject& inside = scene.CreateObject("InsidePlaceholder");
        inside.GetTransform().SetParent(&placeholder.GetTransform(), false);
    });
    Engine::SceneObject* root = Engine::FindActiveObject("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Common::Comment>(), nullptr);
    EXPECT_TRUE(root->GetComponent<Probe>()->created);
    EXPECT_NE(root->GetComponent<Common::LockTransform>(), nullptr);
    EXPECT_NE(root->GetComponent<RotationInRadians>(), nullptr);
    EXPECT_EQ(Engine::FindActiveObject("Placeholder"), nullptr);
    EXPECT_EQ(Engine::FindActiveObject("InsidePlaceholder"), nullptr);
    // The colour tag stays until the end of the first frame, before it is drawn.
    EXPECT_TRUE(tag.IsAlive());
    StepFrames(1);
    EXPECT_FALSE(tag.IsAlive());

    // A comment on an object switched on later goes too, and the components after it are still made.
    Engine::SceneObject& later = Engine::CreateObject("Later");
    later.SetActive(false);
    later.AddComponent<Common::Comment>();
    Probe& probe = later.AddComponent<Probe>();
    later.SetActive(true);
    EXPECT_EQ(later.GetComponent<Common::Comment>(), nullptr);
    EXPECT_TRUE(probe.created);
}

TEST_F(SmallComponentsTest, DontDestroyOnLoadKeepsItsObjectAcrossASceneChange) {
    StartScene([](Engine::Scene& scene) {
        scene.CreateObject("Kept").AddComponent<Common::DontDestroyOnLoadComponent>();
        // The counterpart without the component; its absence later proves that the old scene was
        // really unloaded.
        scene.CreateObject("Dropped");
    });
    RuntimeRef().RegisterScene("Next", [](Engine::Scene&) {});
    RuntimeRef().LoadScene("Next", Engine::SceneLoadMode::Single);
    // The scene change is carried out by this frame.
    StepFrames(1);
    EXPECT_NE(Engine::FindActiveObject("Kept"), nullptr);
    EXPECT_EQ(Engine::FindActiveObject("Dropped"), nullptr);
}

// Stands in for the browser and records the addresses. Record is static to fit a plain function
// pointer and gets its object back through self; returning true reports the address as opened.
struct Opened {
    std::vector<std::string> urls;
    static bool Record(void* self, std::string_view url) {
        static_cast<Opened*>(self)->urls.emplace_back(url);
        return true;
    }
};

// Of three attempts one reaches the launcher. An empty address is passed over silently and a file
// address is refused with an error, which is why exactly one error is expected.
TEST_F(SmallComponentsTest, UrlOpenerOpensOnlyASafeNonEmptyAddress) {
    StartScene([](Engine::Scene&) {});
    Opened opened;
    Engine::Browser::SetLauncher(&Opened::Record, &opened);
    auto& opener = Engine::CreateObject("About").AddComponent<Common::UrlOpener>();
    LogCapture log;
    opener.Open(); // empty: nothing
    opener.url = "https://example.org/about";
    opener.Open();
    opener.url = "file:///etc/passwd";
    opener.Open();
    // The launcher holds the address of the local opened, so it is taken out before that goes out
    // of scope.
    Engine::Browser::SetLauncher(nullptr);
    EXPECT_THAT(opened.urls, ElementsAre("https://example.org/about"));
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u); // the refused address
}

// Frames last 0.25 seconds, so a full second is reached with the fourth one and the rate is 4 / 1
// = 4. Until then the label shows 0.
TEST_F(SmallComponentsTest, FrameRateViewShowsTheMeasuredRate) {
    platform.SetFrameTime(0.25f);
    Engine::UiText* label = nullptr;
    StartScene([&](Engine::Scene& scene) {
        Engine::SceneObject& object = scene.CreateObject("Fps");
        label = &object.AddComponent<Engine::UiText>();
        object.AddComponent<Common::FrameRateView>().text = label;
    });
    StepFrames(3);
    EXPECT_EQ(label->text, "0");
    StepFrames(1);
    EXPECT_EQ(label->text, "4");

    LogCapture log;
    // In a running scene the component is created inside AddComponent, before a label could be
    // assigned, so the assertion is there without stepping a frame.
    Engine::CreateObject("NoLabel").AddComponent<Common::FrameRateView>();
    EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre("AssertionError"));
    StepFrames(2); // and it carries on without a label
}

} // namespace
