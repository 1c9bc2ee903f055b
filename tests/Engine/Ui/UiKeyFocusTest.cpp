/*
 * Puts buttons, sliders and name fields on canvases in a headless scene, sends them keys and taps,
 * and checks where the keyboard focus goes and what gets clicked. A test lays out its controls,
 * steps one frame before the first key, and then looks at UiKeyFocus for the ring and the focus
 * order and at the shared Counter for clicks, sounds, submits and slider moves. Positions run
 * upwards, so a larger y is higher on the screen. A click by key has two stages, the press and the
 * hold after it.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/Keyboard.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiKeyFocus.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Engine::Key;
using Engine::SceneObject;

// Counts what happens to the controls: clicks by name, the canvases' click sound, submitted names.
class Counter : public Engine::Component {
public:
    std::map<std::string, int> clicks;
    int sounds = 0;
    int submits = 0;
    int moves = 0;
    void Sound() { ++sounds; }
    void Submit() { ++submits; }
    void Moved() { ++moves; }
};

// A canvas of the headless screen's size (540 x 960) with controls placed from its centre.
class UiKeyFocusTest : public HeadlessFixture {
protected:
    Counter* counter = nullptr;

    // Counter has to exist before the first Canvas or Button, since both dereference it when they
    // bind their clicks.
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        Engine::CreateObject("Focus").AddComponent<Engine::UiKeyFocus>();
        counter = &Engine::CreateObject("Counter").AddComponent<Counter>();
    }

    // The size equals the screen's, so one unit is one pixel and the edges lie 270 to each side of
    // the centre and 480 above and below it. A higher sortOrder lies over the others, as the
    // modal's 5 does over 0.
    SceneObject& Canvas(const char* name, int sortOrder = 0) {
        SceneObject& canvas = Engine::CreateObject(name);
        auto& ui = canvas.AddComponent<Engine::UiCanvas>();
        ui.sortOrder = sortOrder;
        ui.BindClick<&Counter::Sound>(*counter);
        canvas.AddComponent<Engine::UiRect>().size = {540, 960};
        return canvas;
    }

    // The image is what a tap lands on: even with no button on it, the element covers the controls
    // drawn beneath it, as Cover and Shade do.
    SceneObject& Element(SceneObject& parent, const std::string& name, Engine::Vector2 at,
                         Engine::Vector2 size = {100, 60}) {
        SceneObject& object = Engine::CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = object.AddComponent<Engine::UiRect>();
        rect.size = size;
        rect.anchoredPosition = at;
        object.AddComponent<Engine::UiImage>();
        return object;
    }

    Engine::UiButton& Button(SceneObject& parent, const std::string& name, Engine::Vector2 at,
                             Engine::Vector2 size = {100, 60}) {
        auto& button = Element(parent, name, at, size).AddComponent<Engine::UiButton>();
        // Each button counts its own clicks under its name.
        Counter& c = *counter;
        button.Owner().AddComponent<ClickCount>().Set(c, name);
        button.Bind<&ClickCount::Count>(*button.Owner().GetComponent<ClickCount>());
        return button;
    }

    // The bound operation takes no arguments, so the name to count under is kept here, one
    // instance per button. Two buttons of the same name would add to the same count.
    class ClickCount : public Engine::Component {
    public:
        void Set(Counter& c, std::string n) {
            counter = Engine::Weak<Counter>(c);
            name = std::move(n);
        }
        void Count() { ++counter->clicks[name]; }

    private:
        Engine::Weak<Counter> counter;
        std::string name;
    };

    // One frame is enough for the ring to move or a button to go down, but not for the click: that
    // needs HOLD_SECONDS more, as in PressAndHold.
    void Press(Key key, bool shift = false) {
        platform.PressKey(key, shift);
        StepFrames(1);
    }
    // A key that presses a button, and the hold after it.
    void PressAndHold(Key key) {
        Press(key);
        StepSeconds(Engine::UiKeyFocus::HOLD_SECONDS);
    }
    std::string Ring() const {
        const SceneObject* ring = Engine::UiKeyFocus::RingObject();
        return ring ? ring->Name() : "(none)";
    }
    std::vector<std::string> Order() const {
        std::vector<SceneObject*> order;
        Engine::UiKeyFocus::FocusOrder(order);
        std::vector<std::string> names;
        for (const SceneObject* object : order) {
            names.push_back(object->Name());
        }
        return names;
    }
};

TEST_F(UiKeyFocusTest, OrderFollowsTheScreenRowsFromTheTopEachFromTheLeftAndTabGoesRound) {
    SceneObject& canvas = Canvas("Canvas");
    // Made in no particular order; Right sits a little lower than Left but in the same row.
    Button(canvas, "Bottom", {0, -300});
    Button(canvas, "Right", {120, 190});
    Button(canvas, "Top", {0, 380});
    Button(canvas, "Left", {-120, 200});
    StepFrames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Top", "Left", "Right", "Bottom"}));

    EXPECT_EQ(Ring(), "(none)");
    // No button is the default, so the first Tab lands on the first control. The fifth goes round
    // from Bottom to Top, and Shift+Tab goes round the other way before it steps on to Right.
    const struct {
        bool shift;
        const char* ring;
    } steps[] = {{false, "Top"}, {false, "Left"},  {false, "Right"}, {false, "Bottom"},
                 {false, "Top"}, {true, "Bottom"}, {true, "Right"}};
    for (const auto& step : steps) {
        Press(Key::Tab, step.shift);
        EXPECT_EQ(Ring(), step.ring) << (step.shift ? "Shift+Tab" : "Tab");
    }
}

TEST_F(UiKeyFocusTest, ArrowsGoToTheNearestControlThatWayAndStayAtTheEdge) {
    SceneObject& canvas = Canvas("Canvas");
    Button(canvas, "A", {-120, 100});
    Button(canvas, "B", {120, 100});
    Button(canvas, "C", {-120, -100});
    Button(canvas, "D", {120, -100});
    Button(canvas, "Far", {200, -400});
    StepFrames(1);
    Press(Key::Down); // the first key shows the ring where it starts
    EXPECT_EQ(Ring(), "A");
    // Each step starts where the last one left the ring. Right on B stays: Far is 80 further right
    // but 500 lower, and does not count as that way. Down on C does reach Far, 320 across and 300
    // down, since nothing else lies below.
    const struct {
        Key key;
        const char* ring;
    } steps[] = {{Key::Right, "B"}, {Key::Right, "B"}, {Key::Down, "D"}, {Key::Left, "C"},
                 {Key::Up, "A"},    {Key::Up, "A"},    {Key::Down, "C"}, {Key::Down, "Far"}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Ring(), step.ring) << Engine::Keyboard::NameOf(step.key);
    }
}

TEST_F(UiKeyFocusTest, OnlyWhatATapCouldReachTakesTheFocus) {
    SceneObject& canvas = Canvas("Canvas");
    Button(canvas, "Shown", {0, 300});
    Button(canvas, "Hidden", {0, 200}).Owner().SetActive(false);
    Button(canvas, "Off", {0, 200}).interactable = false;
    // The canvas ends 480 above its centre, so this button, 670 to 730 up, is wholly off the
    // screen.
    Button(canvas, "OffScreen", {0, 700});
    Button(canvas, "Disabled", {0, 100}).SetEnabled(false);
    // Covered by an image drawn after it on the same canvas.
    Button(canvas, "Covered", {0, -100});
    // Cover spans x -100 to 100 and y -150 to -50, Covered only -50 to 50 and -130 to -70, so no
    // part of the button is left to tap.
    Element(canvas, "Cover", {0, -100}, {200, 100});
    // A slider with no key step is a plain bar.
    Element(canvas, "Bar", {0, -200}).AddComponent<Engine::UiSlider>();
    Element(canvas, "Volume", {0, -300}).AddComponent<Engine::UiSlider>().keyStep = 0.1f;
    Element(canvas, "Name", {0, -400}).AddComponent<Engine::UiInputField>();
    StepFrames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Shown", "Volume", "Name"}));
}

TEST_F(UiKeyFocusTest, AModalPanelTakesTheKeysAndTheRingGoesBackWhenItCloses) {
    SceneObject& canvas = Canvas("Canvas");
    Button(canvas, "Open", {0, 200});
    Button(canvas, "Other", {0, 0});
    SceneObject& modal = Canvas("Modal", 5);
    // The shade takes every tap that misses the panel's buttons.
    SceneObject& shade = Element(modal, "Shade", {0, 0}, {540, 960});
    Button(shade, "Yes", {-80, 0});
    Button(shade, "No", {80, 0}).isDefault = true;
    // Switching off the shade takes its two buttons with it, so No's default mark does not count
    // yet and the first Tab starts at Open.
    shade.SetActive(false);
    StepFrames(1);
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(Ring(), "Other");

    shade.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(Ring(), "No") << "covered: the ring moves to the panel's default button";
    for (int i = 0; i < 3; ++i) {
        Press(Key::Tab);
        EXPECT_TRUE(Ring() == "Yes" || Ring() == "No") << Ring();
    }
    // Other had the focus before the panel opened, and gets it back rather than the ring starting
    // over at Open.
    shade.SetActive(false);
    StepFrames(1);
    EXPECT_EQ(Ring(), "Other");
}

// Counts the frames on which Esc reached it, as a pause menu beneath a panel hears it.
class EscListener : public Engine::Component {
public:
    int heard = 0;

protected:
    void OnFrame() override { heard += Engine::Keyboard::PressedThisFrame(Key::Escape) ? 1 : 0; }
};

TEST_F(UiKeyFocusTest, EscClosesThePanelOnTopAndNothingBeneathHearsIt) {
    auto& beneath = Engine::CreateObject("Beneath").AddComponent<EscListener>();
    SceneObject& canvas = Canvas("Canvas");
    Button(canvas, "Menu", {0, 0});
    SceneObject& panel = Canvas("Panel", 5);
    SceneObject& shade = Element(panel, "Shade", {0, 0}, {540, 960});
    // isCancel marks the button that Esc presses. The press takes the same hold as Enter's and
    // plays the canvas's click, but shows no ring.
    Button(shade, "Done", {0, -200}).isCancel = true;
    StepFrames(1);
    PressAndHold(Key::Escape);
    EXPECT_EQ(counter->clicks["Done"], 1);
    EXPECT_EQ(counter->sounds, 1);
    EXPECT_EQ(beneath.heard, 0);
    EXPECT_EQ(Ring(), "(none)");

    shade.SetActive(false);
    StepFrames(1);
    Press(Key::Escape);
    EXPECT_EQ(beneath.heard, 1) << "no close button in reach: Esc is the screens' own";
}

TEST_F(UiKeyFocusTest, EnterPressesTheFocusedButtonAsATapDoesAfterTheHold) {
    SceneObject& canvas = Canvas("Canvas");
    Button(canvas, "First", {0, 100});
    auto& second = Button(canvas, "Second", {0, -100});
    StepFrames(1);
    Press(Key::Tab);
    Press(Key::Tab);
    // The stroke is over before the hold is: the button stays down for HOLD_SECONDS, and the click
    // comes at the end of that, not at the press.
    Press(Key::Space);
    EXPECT_TRUE(second.IsHeld()) << "drawn pressed, as under a finger";
    EXPECT_EQ(counter->clicks["Second"], 0);
    StepSeconds(Engine::UiKeyFocus::HOLD_SECONDS);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(counter->clicks["Second"], 1);
    EXPECT_EQ(counter->clicks["First"], 0);
    EXPECT_EQ(counter->sounds, 1) << "the canvas's click, as a tap plays it";

    // A held key clicks once, on its release.
    platform.KeyDown(Key::Enter);
    StepSeconds(0.5f);
    platform.KeyDown(Key::Enter); // the platform's key repeat
    StepFrames(1);
    EXPECT_EQ(counter->clicks["Second"], 1);
    platform.KeyUp(Key::Enter);
    StepFrames(1);
    EXPECT_EQ(counter->clicks["Second"], 2);
}

TEST_F(UiKeyFocusTest, WithoutTheRingEnterPressesTheDefaultButtonAndATapHidesTheRing) {
    SceneObject& canvas = Canvas("Canvas");
    Button(canvas, "Home", {0, 300});
    Button(canvas, "Start", {0, 0}).isDefault = true;
    StepFrames(1);
    PressAndHold(Key::Enter);
    EXPECT_EQ(counter->clicks["Start"], 1);
    EXPECT_EQ(Ring(), "(none)") << "Enter on the default button alone shows no ring";

    // Home is higher and comes first in the order, but the default button takes the ring's start.
    // The next Tab then goes round from Start, the last, to Home.
    Press(Key::Tab);
    EXPECT_EQ(Ring(), "Start") << "the ring starts on the default button";
    Press(Key::Tab);
    EXPECT_EQ(Ring(), "Home");
    Click("Home");
    EXPECT_EQ(Ring(), "(none)");
    EXPECT_EQ(counter->clicks["Home"], 1);
    PressAndHold(Key::Enter);
    EXPECT_EQ(counter->clicks["Start"], 2) << "a tap forgets the focus: Enter is the default's again";
}

TEST_F(UiKeyFocusTest, WithoutADefaultButtonEnterOnlyShowsTheRing) {
    SceneObject& canvas = Canvas("Canvas");
    Button(canvas, "Only", {0, 0});
    StepFrames(1);
    // With no ring and no default there is nothing for Enter to press, so the first stroke only
    // places the ring and the second one clicks.
    PressAndHold(Key::Enter);
    EXPECT_EQ(Ring(), "Only");
    EXPECT_EQ(counter->clicks["Only"], 0);
    PressAndHold(Key::Enter);
    EXPECT_EQ(counter->clicks["Only"], 1);
}

TEST_F(UiKeyFocusTest, ANameFieldKeepsEnterAndItsKeysButTabLeavesIt) {
    SceneObject& canvas = Canvas("Canvas");
    auto& field = Element(canvas, "Name", {0, 100}, {200, 60}).AddComponent<Engine::UiInputField>();
    field.BindSubmit<&Counter::Submit>(*counter);
    Button(canvas, "PlayAgain", {0, -100}).isDefault = true;
    StepFrames(1);
    Click("Name");
    ASSERT_TRUE(field.IsFocused());
    platform.TypeText("Ann");
    Press(Key::Left); // the caret's, not the ring's
    PressAndHold(Key::Enter);
    EXPECT_EQ(counter->submits, 1);
    EXPECT_EQ(counter->clicks["PlayAgain"], 0) << "Enter ended the edit and did not play again";
    EXPECT_EQ(field.Text(), "Ann");
    EXPECT_FALSE(field.IsFocused());
    PressAndHold(Key::Enter);
    EXPECT_EQ(counter->clicks["PlayAgain"], 1) << "with the field let go, Enter plays again";

    // Tab into the field gives it the typing; Tab out lets it go.
    Press(Key::Tab);
    Press(Key::Tab);
    // The tap on the field left no ring, so the first Tab starts on the default PlayAgain and the
    // second goes round to Name.
    EXPECT_EQ(Ring(), "Name");
    EXPECT_TRUE(field.IsFocused());
    // The caret still stands between the two n's, so " B" goes in after "An". The Space key itself
    // adds no character: the one space in the result comes from TypeText.
    platform.TypeText(" B");
    Press(Key::Space);
    EXPECT_EQ(field.Text(), "An Bn") << "typed at the caret that Left moved, Space pressed nothing";
    Press(Key::Tab);
    EXPECT_EQ(Ring(), "PlayAgain");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(counter->submits, 1);
}

TEST_F(UiKeyFocusTest, LeftAndRightMoveAFocusedSliderUpAndDownMoveOn) {
    SceneObject& canvas = Canvas("Canvas");
    auto& slider = Element(canvas, "Volume", {0, 100}, {300, 40}).AddComponent<Engine::UiSlider>();
    slider.keyStep = 0.25f;
    slider.SetValue(0.5f);
    slider.BindKeyMoved<&Counter::Moved>(*counter);
    Button(canvas, "Done", {0, -100});
    StepFrames(1);
    Press(Key::Tab);
    ASSERT_EQ(Ring(), "Volume");
    // From 0.5 a step of 0.25 gives 0.75 and then 1.0. The third Right is held at the top end, so
    // neither the value nor the count changes, and Left comes back to 0.75 as the third move.
    const struct {
        Key key;
        float value;
        int moves;
    } steps[] = {{Key::Right, 0.75f, 1}, {Key::Right, 1.0f, 2}, {Key::Right, 1.0f, 2}, {Key::Left, 0.75f, 3}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_FLOAT_EQ(slider.Value(), step.value);
        EXPECT_EQ(counter->moves, step.moves) << "the bound operation runs only when it moved";
    }
    Press(Key::Down);
    EXPECT_EQ(Ring(), "Done");
    Press(Key::Right);
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

TEST_F(UiKeyFocusTest, TheRingFollowsAButtonThatGoesAndAButtonThatIsGoneIsNotClicked) {
    SceneObject& canvas = Canvas("Canvas");
    auto& start = Button(canvas, "Start", {0, 0});
    start.isDefault = true;
    Button(canvas, "Home", {0, -200});
    StepFrames(1);
    // No ring is shown yet, so Enter presses the default button, Start, which goes inactive before
    // its hold is over. The reference stays good, as the object is only switched off, not
    // destroyed.
    Press(Key::Enter);
    start.Owner().SetActive(false); // gone while held
    StepSeconds(Engine::UiKeyFocus::HOLD_SECONDS);
    EXPECT_EQ(counter->clicks["Start"], 0);
    Press(Key::Tab);
    EXPECT_EQ(Ring(), "Home");
    // Start comes back at y 200 instead of 0, and Up from Home at -200 finds it with no extra
    // frame stepped in between.
    start.Owner().GetComponent<Engine::UiRect>()->anchoredPosition = {0, 200};
    start.Owner().SetActive(true);
    Press(Key::Up);
    EXPECT_EQ(Ring(), "Start") << "found where it stands now";
}

} // namespace
