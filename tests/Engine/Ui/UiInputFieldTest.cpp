/*
 * Tests a text input field by typing, pressing keys and tapping through the headless platform,
 * stepping a frame after input so that it is handled. Focus decides where keys go: a tap on the
 * field starts an edit, and Enter, Escape, a tap elsewhere or switching the object off ends it. A
 * table of cases covers editing at the caret, with lengths counted in characters but the caret in
 * bytes. The last test covers named input buttons and the lookup of keys by name.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/InputButtons.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Key;

// Stands in for a form: Count is bound as the field's submit handler, so count tells how often an
// edit was submitted.
class Submitted : public Engine::Component {
public:
    int count = 0;
    void Count() { ++count; }
};

// A field 200 x 60 at the centre of a 540 x 960 canvas, with a label on its own object.
class UiInputFieldTest : public HeadlessFixture {
protected:
    Engine::UiInputField* field = nullptr;
    Engine::UiText* label = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
        Engine::SceneObject& canvas = Engine::CreateObject("Canvas");
        canvas.AddComponent<Engine::UiCanvas>();
        canvas.AddComponent<Engine::UiRect>().size = {540, 960};
        Engine::SceneObject& object = Engine::CreateObject("NameField");
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        object.AddComponent<Engine::UiRect>().size = {200, 60};
        object.AddComponent<Engine::UiImage>();
        label = &object.AddComponent<Engine::UiText>();
        field = &object.AddComponent<Engine::UiInputField>();
        StepFrames(1);
    }

    void Tap(Engine::Vector2 at) {
        platform.Press(at);
        platform.Release(at);
        StepFrames(1);
    }
    // The centre of the 540 x 960 canvas, where the field lies.
    void TapField() { Tap({270, 480}); }
};

// One step of input, either text or a key: when text is set, key is ignored.
struct Typing {
    std::string text; // typed when not empty
    Key key = Key::Other;
};

// One row of the editing table. A limit of 0 means no limit, otherwise it counts characters. The
// caret is a byte offset into the text: after "añ" it is 3, as ñ takes two bytes.
struct EditCase {
    const char* name;
    int32_t limit;
    std::vector<Typing> typing;
    std::string expected;
    size_t caret;
};

TEST_F(UiInputFieldTest, TypingEditsAtTheCaretInWholeUtf8CharactersUpToTheLimit) {
    // Two rows traced: with limit 2, "ab" fills the field, "c" is refused, backspace leaves "a"
    // and "z" fits again, giving "az". With limit 4, "héllo!" stops at "héll", four characters but
    // five bytes, so the caret is 5.
    const std::vector<EditCase> cases = {
        {"plain", 0, {{"Ana"}}, "Ana", 3},
        {"backspace takes a whole character", 0, {{"añ€"}, {"", Key::Backspace}}, "añ", 3},
        {"backspace twice over one-byte and two-byte",
         0,
         {{"añb"}, {"", Key::Backspace}, {"", Key::Backspace}},
         "a",
         1},
        {"backspace on empty text", 0, {{"", Key::Backspace}}, "", 0},
        {"limit counts characters, not bytes", 4, {{"héllo!"}}, "héll", 5},
        {"limit lets typing resume after a removal",
         2,
         {{"ab"}, {"c"}, {"", Key::Backspace}, {"z"}},
         "az",
         2},
        {"caret moves over a whole character",
         0,
         {{"ñb"}, {"", Key::Left}, {"", Key::Left}, {"x"}},
         "xñb",
         1},
        {"delete after the caret",
         0,
         {{"a€b"}, {"", Key::Home}, {"", Key::Right}, {"", Key::Delete}},
         "ab",
         1},
        {"bytes that are not UTF-8 and control characters are dropped",
         0,
         {{"a\xC3(\xFF\tb\xE2\x82"}},
         "a(b",
         3},
        // Typed text comes in events of a few dozen bytes: a character is never cut between two.
        {"stray bytes after a character", 0, {{"\xC3\xA9" + std::string(40, '\x80')}}, "\xC3\xA9", 2},
        {"a four-byte character", 0, {{"\xF0\x9F\x8D\x9A!"}, {"", Key::Left}, {"", Key::Backspace}}, "!", 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        field->characterLimit = c.limit;
        // The field is shared by all cases, so text and limit are set anew before the tap gives it
        // focus.
        field->SetText("");
        TapField();
        ASSERT_TRUE(field->IsFocused());
        for (const Typing& t : c.typing) {
            if (!t.text.empty()) {
                platform.TypeText(t.text);
            } else {
                platform.PressKey(t.key);
            }
            // A frame per step, so each piece of text or key takes effect before the next one is
            // sent.
            StepFrames(1);
        }
        EXPECT_EQ(field->Text(), c.expected);
        EXPECT_EQ(field->CaretPosition(), c.caret);
        // Ends the edit so that the next case starts without focus and has to gain it by its own
        // tap.
        platform.PressKey(Key::Escape);
        StepFrames(1);
    }
}

TEST_F(UiInputFieldTest, FocusComesWithATapAndGoesWithEnterEscapeOrATapElsewhere) {
    Submitted& submitted = Engine::CreateObject("Form").AddComponent<Submitted>();
    field->BindSubmit<&Submitted::Count>(submitted);

    // Typed before any tap: without focus the text is dropped, not saved up for the edit that
    // follows.
    platform.TypeText("ignored");
    StepFrames(1);
    EXPECT_EQ(field->Text(), "");
    EXPECT_FALSE(Engine::Keyboard::TextInputWanted());

    TapField();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(Engine::UiInputField::Focused(), field);
    EXPECT_TRUE(Engine::Keyboard::TextInputWanted());
    platform.TypeText("Jo");
    StepFrames(1);
    // While focused, the label shows the caret as a bar after the typed text; the bar is not part
    // of the field's own Text.
    EXPECT_EQ(label->text, "Jo|");

    // Enter ends the edit; keys typed after it in the same frame no longer reach the field.
    platform.PressKey(Key::Enter);
    // Queued behind Enter within one frame, so the field has to give up focus in the middle of
    // handling that frame's keys.
    platform.TypeText("x");
    StepFrames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submitted.count, 1);
    EXPECT_EQ(field->Text(), "Jo");
    EXPECT_EQ(label->text, "Jo");
    EXPECT_FALSE(Engine::Keyboard::TextInputWanted());

    TapField();
    platform.PressKey(Key::Escape);
    StepFrames(1);
    EXPECT_FALSE(field->IsFocused());
    // Escape ends the edit without submitting, so the count stays at the 1 that Enter brought.
    EXPECT_EQ(submitted.count, 1);

    TapField();
    // The field covers x from 170 to 370 and y from 450 to 510, so this tap falls well outside it.
    Tap({20, 20});
    EXPECT_FALSE(field->IsFocused());

    TapField();
    // Switching the object off must also clear the shared Focused pointer, or it would go on
    // naming a field that takes no input.
    field->Owner().SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Engine::UiInputField::Focused(), nullptr);
}

TEST_F(UiInputFieldTest, NamedButtonsFollowThePointerAndTheirKeys) {
    using Engine::InputButtons;
    platform.Press({10, 10});
    StepFrames(1);
    // The press shows as PressedThisFrame for a single frame, while Held stays true until the
    // release.
    EXPECT_TRUE(InputButtons::PressedThisFrame("Fire1"));
    EXPECT_TRUE(InputButtons::Held("Fire1"));
    EXPECT_FALSE(InputButtons::ReleasedThisFrame("Fire1"));
    StepFrames(1);
    EXPECT_FALSE(InputButtons::PressedThisFrame("Fire1"));
    EXPECT_TRUE(InputButtons::Held("Fire1"));
    platform.Release({10, 10});
    StepFrames(1);
    EXPECT_TRUE(InputButtons::ReleasedThisFrame("Fire1"));
    EXPECT_FALSE(InputButtons::Held("Fire1"));

    // Submit follows the Enter key in the same way as Fire1 follows the pointer.
    platform.KeyDown(Key::Enter);
    StepFrames(1);
    EXPECT_TRUE(InputButtons::PressedThisFrame("Submit"));
    EXPECT_TRUE(InputButtons::Held("Submit"));
    platform.KeyUp(Key::Enter);
    StepFrames(1);
    EXPECT_TRUE(InputButtons::ReleasedThisFrame("Submit"));

    // An unknown button name throws, while an unknown key name gives Key::Other. Key names may be
    // whole words or single letters.
    EXPECT_THROW(InputButtons::Held("Jump"), std::invalid_argument);
    EXPECT_EQ(Engine::Keyboard::FromName("backspace"), Key::Backspace);
    EXPECT_EQ(Engine::Keyboard::FromName("M"), Key::M);
    EXPECT_EQ(Engine::Keyboard::FromName("Nope"), Key::Other);
}

} // namespace
