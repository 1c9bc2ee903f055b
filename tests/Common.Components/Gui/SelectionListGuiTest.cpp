/*
 * Runs SelectionListGui inside an immediate-mode panel, feeds it simulated pointer input and
 * checks the selection, the callback, the log and what is drawn. The panel owns the selection: on
 * each GUI event it passes the current index in and stores the index that comes back. Pointer
 * input goes in through the platform, and the tests step a frame before reading the result.
 * Drawing is checked through a draw list or the pixels of an offscreen picture.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/SelectionListGui.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/GuiContent.h"
#include "Engine/Ui/GuiEvent.h"
#include "Engine/Ui/GuiSkin.h"
#include "Engine/Ui/ImmediateGui.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A developer panel of three items, in either form, with or without a double-click callback.
class ListPanel : public Engine::ImmediateGui {
public:
    // Read again on each GUI event, so a test can switch the form or the callback at any time
    // without making a new panel.
    bool contentForm = false;
    bool withCallback = false;
    // Matches no item index, so the list starts with nothing selected.
    int32_t selected = -1;
    std::vector<int32_t> doubleClicked;
    std::vector<std::string> names{"Porridge", "Voter", "Both"};
    // The same three texts as in names, so both forms have the same number of items and one
    // ItemCentre serves both.
    std::vector<Engine::GuiContent> contents{Engine::GuiContent("Porridge"), Engine::GuiContent("Voter"),
                                             Engine::GuiContent("Both")};

    void OnDoubleClick(int32_t index) { doubleClicked.push_back(index); }

protected:
    void OnGuiEvent(Engine::GuiEvent&) override {
        auto callback = withCallback
                            ? SelectionListGui::DoubleClickCallback::Bind<&ListPanel::OnDoubleClick>(this)
                            : SelectionListGui::DoubleClickCallback();
        // The list returns the index to use from now on. Without this assignment a press would
        // have no lasting effect.
        selected = contentForm ? SelectionListGui::SelectionList(selected, contents, callback)
                               : SelectionListGui::SelectionList(selected, names, callback);
    }
};

class SelectionListGuiTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        panel = &Engine::CreateObject("Overlay").AddComponent<ListPanel>();
    }

    // Looked up on each call, so the helpers follow a change of the current skin.
    const Engine::GuiStyle& Style() const { return Engine::GuiSkin::Current().GetStyle("List Item"); }
    // The middle of item i on the screen (lower-left origin); items stack from the top.
    Engine::Vector2 ItemCentre(int i) const {
        // Item 0 is centred half an item below the top edge at 960, item 2 two and a half items
        // below it.
        return {100.0f, 960.0f - Style().Height() * (static_cast<float>(i) + 0.5f)};
    }
    void Click(int i, int32_t clickCount = 1) {
        // Press and release are both given before the single frame, and both carry the click
        // count. A count of 2 marks the second click of a double click.
        platform.Press(ItemCentre(i), clickCount);
        platform.Release(ItemCentre(i), clickCount);
        StepFrames(1);
    }
    void DoubleClick(int i) {
        // A double click arrives as a first click with count 1 and then one with count 2, so the
        // first has already selected the item.
        Click(i, 1);
        Click(i, 2);
    }
    // The backgrounds the list drew, top item first.
    std::vector<Engine::Color> Backgrounds() {
        Engine::DrawList list;
        Engine::FrameBuilder::Build(list);
        std::vector<Engine::Color> colors;
        for (const Engine::DrawCommand& c : list.commands) {
            // The focus outline is made of filled rectangles too, but thin ones. The size limit of
            // 10 in both directions keeps them out of the result.
            if (c.kind == Engine::DrawCommand::Kind::FillRect && c.screenRect.width > 10.0f &&
                c.screenRect.height > 10.0f) {
                colors.push_back(c.color);
            }
        }
        return colors;
    }
    int OutlinePieces() {
        Engine::DrawList list;
        Engine::FrameBuilder::Build(list);
        int pieces = 0;
        for (const Engine::DrawCommand& c : list.commands) {
            // Adds one for each filled rectangle in the outline colour; the comparison gives 0 or
            // 1.
            pieces += c.kind == Engine::DrawCommand::Kind::FillRect && c.color == Style().focusOutline;
        }
        return pieces;
    }

    ListPanel* panel = nullptr;
};

TEST_F(SelectionListGuiTest, APressSelectsTheItemAndTheStringFormLogsIt) {
    for (bool contentForm : {false, true}) {
        SCOPED_TRACE(contentForm ? "contents" : "strings");
        panel->contentForm = contentForm;
        // The panel is shared by both rounds, so the selection of the first must not carry over
        // into the second.
        panel->selected = -1;
        LogCapture log;
        Click(2);
        EXPECT_EQ(panel->selected, 2);
        platform.Press({100, 100}); // below the list: nothing changes
        StepFrames(1);
        EXPECT_EQ(panel->selected, 2);
        if (contentForm) {
            EXPECT_THAT(log.Messages(Engine::LogType::Information), IsEmpty());
        } else {
            // Exactly one message, although the list runs on further events and a second press
            // follows: only a press that hits an item is logged.
            EXPECT_THAT(log.Messages(Engine::LogType::Information), ElementsAre("selected: 2"));
        }
    }
}

TEST_F(SelectionListGuiTest, ADoubleClickCallsTheCallbackWithoutChangingTheSelection) {
    DoubleClick(1); // no callback: the presses only select
    EXPECT_EQ(panel->selected, 1);
    EXPECT_THAT(panel->doubleClicked, IsEmpty());

    panel->withCallback = true;
    Click(2);
    // The same item clicked twice, but each with count 1. The reported count decides what is a
    // double click, not the fact that the item was hit before.
    Click(2, 1);
    EXPECT_THAT(panel->doubleClicked, IsEmpty()); // single clicks are not double clicks
    DoubleClick(0);
    EXPECT_THAT(panel->doubleClicked, ElementsAre(0));
    // The first click of the pair moved the selection from 2 to 0; the second called back with 0
    // and left it there.
    EXPECT_EQ(panel->selected, 0);
}

TEST_F(SelectionListGuiTest, RepaintShowsHoverAndSelectionAndFocusOnlyInTheStringForm) {
    const Engine::GuiStyle& style = Style();
    Click(1);
    platform.Move(ItemCentre(2));
    StepFrames(1);
    // Item 0 is plain, item 1 is selected without the pointer, and item 2 is under the pointer
    // without being selected.
    EXPECT_THAT(Backgrounds(),
                ElementsAre(style.normal.background, style.onNormal.background, style.hover.background));
    // One outline consists of four rectangles.
    EXPECT_EQ(OutlinePieces(), 4);

    platform.Move(ItemCentre(1));
    StepFrames(1);
    // An item both selected and hovered has a look of its own, which is neither of the two single
    // ones.
    EXPECT_THAT(Backgrounds(),
                ElementsAre(style.normal.background, style.onHover.background, style.normal.background));
    panel->contentForm = true;
    // No frame is stepped in between: building the draw list runs the panel's GUI code again, so
    // the new form shows at once.
    EXPECT_EQ(OutlinePieces(), 0);

    // A content's image is drawn before its text.
    auto texture = std::make_shared<Engine::Texture>("Medal", 2, 2);
    panel->contents[0].image = Engine::Sprite::Whole(texture);
    Engine::DrawList list;
    Engine::FrameBuilder::Build(list);
    std::string kinds;
    for (const Engine::DrawCommand& c : list.commands) {
        // Anything that is neither a sprite nor text is written as 'F', so an extra outline piece
        // would lengthen the string.
        kinds += c.kind == Engine::DrawCommand::Kind::Sprite ? 'S'
                 : c.kind == Engine::DrawCommand::Kind::Text ? 'T'
                                                             : 'F';
    }
    // The first item gives background, image and text; the two without an image give background
    // and text.
    EXPECT_EQ(kinds, "FSTFTFT");
}

TEST_F(SelectionListGuiTest, AUsedPressDoesNotReachTheButtonBeneath) {
    Engine::SceneObject& canvas = Engine::CreateObject("Canvas");
    canvas.AddComponent<Engine::UiCanvas>();
    canvas.AddComponent<Engine::UiRect>().size = {540, 960};
    Engine::SceneObject& button = Engine::CreateObject("Button");
    button.GetTransform().SetParent(&canvas.GetTransform(), false);
    // As large as the canvas, so the button lies beneath every list item and also beneath the
    // empty area below them.
    button.AddComponent<Engine::UiRect>().size = {540, 960};
    button.AddComponent<Engine::UiImage>();
    auto& counter = button.AddComponent<Engine::UiButton>();
    Click(0);
    EXPECT_FALSE(counter.IsHeld());
    EXPECT_EQ(panel->selected, 0);
    // There is no release, so the button is still held when it is checked.
    platform.Press({100, 100}); // outside the list: the button takes it
    StepFrames(1);
    EXPECT_TRUE(counter.IsHeld());
}

TEST_F(SelectionListGuiTest, TheListIsInTheOffscreenPicture) {
    Engine::GuiStyle opaque = Style();
    // Full green without transparency, so the pixel does not depend on what lies behind it. As a
    // 32-bit value it is 0xFF00FF00.
    opaque.onNormal.background = {0, 1, 0, 1};
    Engine::GuiSkin skin;
    skin.AddStyle("List Item") = opaque;
    // Set before the click, because the picture has to be drawn with this skin while the item is
    // selected.
    Engine::GuiSkin::SetCurrent(&skin);
    Click(1);
    platform.Move({100, 100}); // off the list, so that nothing is hovered
    StepFrames(1);
    Engine::OffscreenRenderer picture;
    ASSERT_TRUE(picture.IsReady());
    picture.RenderScene();
    // The current skin is held by pointer and this one is a local, so it is taken back before the
    // test ends. The copy changed only a colour, so ItemCentre still gives the right places.
    Engine::GuiSkin::SetCurrent(nullptr);
    const Engine::Vector2 at = ItemCentre(1);
    // Right of the text, inside the item: the selected item's green.
    EXPECT_EQ(picture.PixelAt(500, static_cast<int>(at.y)), 0xFF00FF00u);
    // An unselected item must differ, which rules out a picture that is green all over.
    EXPECT_NE(picture.PixelAt(500, static_cast<int>(ItemCentre(2).y)), 0xFF00FF00u);
}

} // namespace
