/*
 * Edits one line of UTF-8 text from keyboard events while the field has focus. At most one field
 * per runtime is focused, through a shared weak handle that Focus and Blur change together with
 * the keyboard's text input. OnFrame applies the frame's events to the text and caret, and
 * RefreshLabel copies the result to a UiText. The caret is a byte offset that must stay on a
 * character boundary, so edits and moves step over whole characters.
 */
#include "Engine/Ui/UiInputField.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace Engine {

namespace {

struct FocusState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::TextFocus;
    Weak<UiInputField> field;
};

Weak<UiInputField>& FocusedHandle() {
    return Runtime::StateOf<FocusState>().field;
}

bool IsContinuation(unsigned char byte) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and never start one.
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 character at the start of s, or 0 when there is none.
size_t CharacterLength(std::string_view s) {
    if (s.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(s[0]);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (s.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // SMALLEST is indexed by length. C0 80 decodes to 0, below the 0x80 that two bytes must reach,
    // so it is refused.
    if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Needs at least one byte. Tabs and line breaks count as controls, which keeps the text on one
// line.
bool IsControl(std::string_view character) {
    const auto byte = static_cast<unsigned char>(character[0]);
    return character.size() == 1 && (byte < 0x20 || byte == 0x7F);
}

} // namespace

// Goes through Insert, so the same filtering and character limit apply as for typing, and the
// caret ends behind the text.
void UiInputField::SetText(std::string_view value) {
    text.clear();
    caretPosition = 0;
    Insert(value);
    RefreshLabel();
}

int32_t UiInputField::CharacterCount() const {
    int32_t count = 0;
    for (char c : text) {
        // Counting the bytes that start a character gives the number of characters: the three
        // bytes of "aé" count as 2.
        if (!IsContinuation(static_cast<unsigned char>(c))) {
            ++count;
        }
    }
    return count;
}

bool UiInputField::IsFocused() const {
    return FocusedHandle().Get() == this;
}

UiInputField* UiInputField::Focused() {
    return FocusedHandle().Get();
}

void UiInputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled()) {
        return;
    }
    // The other field goes first because its Blur turns text input off; in the reverse order this
    // field would be left without it.
    if (UiInputField* other = FocusedHandle().Get()) {
        other->Blur();
    }
    FocusedHandle() = Weak<UiInputField>(*this);
    Keyboard::SetTextInputWanted(true);
    RefreshLabel();
}

void UiInputField::Blur() {
    if (!IsFocused()) {
        return;
    }
    // Reset before the label is refreshed, so that RefreshLabel finds the field unfocused and
    // leaves out the caret.
    FocusedHandle().Reset();
    Keyboard::SetTextInputWanted(false);
    RefreshLabel();
}

void UiInputField::OnPointerPressed() {
    // Recorded even when already focused, so that OnFrame does not take a press on this field for
    // one elsewhere.
    pressedFrame = Time::FrameCount();
    Focus();
}

void UiInputField::OnFrame() {
    if (!IsFocused()) {
        return;
    }
    // A press that did not land on this field this frame landed somewhere else.
    if (Input::PointerPressedThisFrame() && pressedFrame != Time::FrameCount()) {
        Blur();
        return;
    }
    const size_t before = caretPosition;
    const std::string::size_type length = text.size();
    bool changed = false;
    // Enter and Escape drop the focus, and the events after them are then not applied here.
    for (size_t i = 0; i < Keyboard::EventCount() && IsFocused(); ++i) {
        const KeyboardEvent& event = Keyboard::EventAt(i);
        if (event.kind == KeyboardEvent::Kind::Text) {
            Insert(event.Text());
            changed = true;
            continue;
        }
        if (event.kind != KeyboardEvent::Kind::KeyDown) {
            continue;
        }
        switch (event.key) {
        case Key::Backspace:
            RemoveBeforeCaret();
            changed = true;
            break;
        case Key::Delete:
            RemoveAfterCaret();
            changed = true;
            break;
        case Key::Left:
            // Steps back one byte at a time until it reaches a byte that starts a character: after
            // "é", the caret goes from 2 over 1 to 0.
            while (caretPosition > 0 && IsContinuation(static_cast<unsigned char>(text[--caretPosition]))) {
            }
            break;
        case Key::Right:
            if (caretPosition < text.size()) {
                caretPosition += CharacterLength(std::string_view(text).substr(caretPosition));
            }
            break;
        case Key::Home:
            caretPosition = 0;
            break;
        case Key::End:
            caretPosition = text.size();
            break;
        case Key::Enter:
            Submit();
            break;
        case Key::Escape:
            Blur();
            break;
        default:
            break;
        }
    }
    // If the focus was lost on the way, Blur has already refreshed the label.
    if (IsFocused() && (changed || before != caretPosition || length != text.size())) {
        RefreshLabel();
    }
}

void UiInputField::Insert(std::string_view utf8) {
    // A limit of zero or less means no limit, and the count is then not needed.
    int32_t count = characterLimit > 0 ? CharacterCount() : 0;
    size_t at = 0;
    while (at < utf8.size()) {
        const size_t length = CharacterLength(utf8.substr(at));
        if (length == 0) {
            ++at; // not UTF-8: dropped
            continue;
        }
        const std::string_view character = utf8.substr(at, length);
        at += length;
        if (IsControl(character)) {
            continue;
        }
        if (characterLimit > 0 && count >= characterLimit) {
            // Text past the limit is dropped, while whole characters inserted before it stay.
            break;
        }
        text.insert(caretPosition, character);
        // Moves by bytes, so that the next character goes in behind this one.
        caretPosition += length;
        ++count;
    }
}

void UiInputField::RemoveBeforeCaret() {
    if (caretPosition == 0) {
        return;
    }
    size_t start = caretPosition - 1;
    // Finds the start of the character before the caret: in "aé" with the caret at 3, start goes
    // from 2 to 1 and two bytes are erased.
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    text.erase(start, caretPosition - start);
    caretPosition = start;
}

void UiInputField::RemoveAfterCaret() {
    if (caretPosition >= text.size()) {
        return;
    }
    size_t length = CharacterLength(std::string_view(text).substr(caretPosition));
    // Removes a single byte when no well-formed character starts at the caret, so Delete still has
    // an effect.
    text.erase(caretPosition, length > 0 ? length : 1);
}

void UiInputField::Submit() {
    // Done before the bindings run, so that an operation can focus this or another field and the
    // focus stays there.
    Blur();
    // Index walk: an operation may bind more or destroy this field.
    ObjectId self = Id();
    for (size_t i = 0; i < submitBindings.size() && Object::IsAlive(self); ++i) {
        // Copied, because the operation may add bindings and so move the list's storage.
        Binding binding = submitBindings[i];
        if (Component* target = binding.target.Get()) {
            binding.operation(*target);
        }
    }
}

void UiInputField::RefreshLabel() {
    UiText* label = textLabel.Get();
    if (!label) {
        // Without an assigned label, a UiText found through this component is used; if there is
        // none either, nothing is shown.
        label = GetComponent<UiText>();
    }
    if (!label) {
        return;
    }
    label->text.assign(text);
    if (IsFocused()) {
        // The caret goes only into the label's copy, so it never becomes part of the field's text.
        // An offset past the end would make the insert throw.
        label->text.insert(caretPosition, caret);
    }
}

} // namespace Engine
