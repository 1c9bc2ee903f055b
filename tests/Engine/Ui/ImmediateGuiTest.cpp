/*
 * Drives immediate-mode GUI components through pointer input and frame building, and records which
 * passes each one receives. Every Recorder appends its name and the pass to one shared list, so
 * the list shows the order across panels as well as within one. Input reaches the panels when
 * frames are stepped, and repaint passes run when FrameBuilder builds a draw list. Further tests
 * check that used presses stop before scene objects and how a missing style is handled.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Ui/GuiContent.h"
#include "Engine/Ui/GuiEvent.h"
#include "Engine/Ui/GuiLayout.h"
#include "Engine/Ui/GuiSkin.h"
#include "Engine/Ui/ImmediateGui.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using Type = Engine::GuiEvent::Type;

// Records the passes it sees and the rect of one box placed in an area, below a gap.
class Recorder : public Engine::ImmediateGui {
public:
    // Set name and passes before any pass runs: OnGuiEvent writes through the passes pointer
    // without checking it.
    std::string name;
    bool usePresses = false;
    std::vector<std::string>* passes = nullptr;
    Engine::Rect box;

protected:
    void OnGuiEvent(Engine::GuiEvent& event) override {
        // Indexed by the event type's numeric value, so the order here must match the enum's:
        // layout, down, up, repaint.
        static const char* const NAMES[] = {"layout", "down", "up", "repaint"};
        passes->push_back(name + " " + NAMES[static_cast<int>(event.type)] +
                          (event.clickCount > 1 ? " x" + std::to_string(event.clickCount) : ""));
        // The area starts at y = 20 and the gap takes 5, so the box lands at x = 10, y = 25 and
        // takes the area's width of 100.
        Engine::GuiLayout::BeginArea({10, 20, 100, 300});
        Engine::GuiLayout::Space(5);
        const Engine::GuiStyle& style = Engine::GuiSkin::Current().GetStyle("Box");
        box = Engine::GuiLayout::ReserveRect(style);
        Engine::GuiLayout::EndArea();
        style.Draw(box, Engine::GuiContent("Box"), false, false, false, false);
        // Presses are used only in the pointer-down pass; the layout pass before it still runs and
        // is still recorded.
        if (usePresses && event.type == Type::PointerDown) {
            event.Use();
        }
    }
};

// Counts the presses that reach its object.
class PressCounter : public Engine::Component {
public:
    int presses = 0;

protected:
    void OnPointerPressed() override { ++presses; }
};

class ImmediateGuiTest : public HeadlessFixture {
protected:
    Recorder& Add(const char* name, int32_t order) {
        auto& gui = Engine::CreateObject(name).AddComponent<Recorder>();
        gui.name = name;
        gui.order = order;
        gui.passes = &passes;
        return gui;
    }
    std::vector<std::string> passes;
};

TEST_F(ImmediateGuiTest, PassesRunPerEventTopmostFirstForThePointerAndBottomFirstForDrawing) {
    StartScene([](Engine::Scene&) {});
    Recorder& top = Add("top", 1);
    Add("bottom", 0);
    platform.Release({0, 0}, 2);
    StepFrames(1);
    // The panel with the higher order comes first for the pointer, and each panel gets a layout
    // pass right before the event itself. The click count of 2 appears in both passes.
    EXPECT_THAT(passes, ElementsAre("top layout x2", "top up x2", "bottom layout x2", "bottom up x2"));

    // A used press goes no further.
    passes.clear();
    top.usePresses = true;
    platform.Press({0, 0});
    StepFrames(1);
    EXPECT_THAT(passes, ElementsAre("top layout", "top down"));

    passes.clear();
    Engine::DrawList list;
    Engine::FrameBuilder::Build(list);
    EXPECT_THAT(passes, ElementsAre("bottom layout", "bottom repaint", "top layout", "top repaint"));
    // Placed in the area, below the gap; drawn in screen pixels from the bottom.
    const float height = Engine::GuiSkin::Current().GetStyle("Box").Height();
    // GUI coordinates count y downward from the top of the screen: 20 + 5 = 25.
    EXPECT_EQ(top.box, Engine::Rect(10, 25, 100, height));
    ASSERT_FALSE(list.commands.empty());
    // The draw list counts y from the bottom of the 960-pixel screen, so the box's lower edge lies
    // at 960 - 25 - height. The bottom panel's box comes first, at the same place.
    EXPECT_EQ(list.commands.front().screenRect, Engine::Rect(10, 960 - 25 - height, 100, height));

    // A switched-off panel takes no part.
    passes.clear();
    top.Owner().SetActive(false);
    Engine::FrameBuilder::Build(list);
    EXPECT_THAT(passes, ElementsAre("bottom layout", "bottom repaint"));
}

// The GUI reaches the runtime as a pointer hook it adds itself: a press it uses never reaches what
// the pickers find beneath, one it leaves does.
TEST_F(ImmediateGuiTest, APressTheGuiUsesDoesNotReachTheObjectBeneath) {
    StartScene([](Engine::Scene&) {});
    // Static so that the picker lambda can reach it without a capture.
    static PressCounter* beneath = nullptr;
    beneath = &Engine::CreateObject("Beneath").AddComponent<PressCounter>();
    const auto pickBeneath = [](void*, Engine::Vector2) { return &beneath->Owner(); };
    RuntimeRef().AddPicker(pickBeneath, nullptr, Engine::Runtime::UI_PICK_PRIORITY);
    Recorder& gui = Add("gui", 0);

    platform.Press({0, 0});
    platform.Release({0, 0});
    StepFrames(1);
    EXPECT_EQ(beneath->presses, 1);

    gui.usePresses = true;
    platform.Press({0, 0});
    platform.Release({0, 0});
    StepFrames(1);
    // Still 1: the count from the first press remains and the second press adds nothing.
    EXPECT_EQ(beneath->presses, 1);
}

TEST_F(ImmediateGuiTest, AMissingStyleIsReportedOnceAndAPlainOneStandsIn) {
    LogCapture log;
    Engine::GuiSkin skin;
    EXPECT_EQ(skin.GetStyle("Fancy").name, "");
    // The second lookup of the same name must add no message, since exactly one is expected below.
    skin.GetStyle("Fancy");
    EXPECT_THAT(log.Messages(Engine::LogType::Error),
                ElementsAre("The GUI skin has no style named \"Fancy\"; a plain style is used."));
    EXPECT_NE(Engine::GuiSkin::BuiltIn().FindStyle("List Item"), nullptr);
}

} // namespace
