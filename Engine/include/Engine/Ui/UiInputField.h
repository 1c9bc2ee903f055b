#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Ui/UiText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A one-line text field of the UI. A press on it (it needs a UI image, or something else that takes the
// pointer, on its object) gives it the focus; while focused it takes the platform's typed text at the
// caret, Backspace and Delete remove a character, Left, Right, Home and End move the caret. Enter ends
// the edit and runs the bound operations; Escape, a press anywhere else, or the field going inactive
// drop the focus. One field has the focus at a time.
//
// The text is UTF-8; bytes that are not well-formed UTF-8, and control characters, are not taken.
class UiInputField : public Component {
public:
    using Operation = void (*)(Component& target);

    // Most characters the text may hold (not bytes); 0 for no limit.
    int32_t characterLimit = 0;
    // Where the text is shown, with the caret while focused; the UiText of this object when not set.
    Weak<UiText> textLabel;
    std::string caret = "|";

    const std::string& Text() const { return text; }
    // Keeps what is well-formed, cut to the limit; the caret goes to the end.
    void SetText(std::string_view value);
    int32_t CharacterCount() const;
    // In bytes from the start of the text; always at a character boundary.
    size_t CaretPosition() const { return caretPosition; }

    bool IsFocused() const;
    void Focus();
    void Blur();
    // The field that has the focus, or nullptr.
    static UiInputField* Focused();

    // Operations run when an edit ends with Enter, in binding order (as UiButton's).
    template <auto Method, typename T> void BindSubmit(T& target) {
        submitBindings.push_back({Weak<Component>(static_cast<Component&>(target)),
                                  [](Component& c) { (static_cast<T&>(c).*Method)(); }});
    }
    void BindSubmit(Component& target, Operation operation) {
        submitBindings.push_back({Weak<Component>(target), operation});
    }

protected:
    void OnCreated() override { RefreshLabel(); }
    void OnFrame() override;
    void OnDisabled() override { Blur(); }
    void OnDestroying() override { Blur(); }
    void OnPointerPressed() override;

private:
    struct Binding {
        Weak<Component> target;
        Operation operation;
    };

    // Inserts the well-formed characters of utf8 at the caret, up to the limit.
    void Insert(std::string_view utf8);
    void RemoveBeforeCaret();
    void RemoveAfterCaret();
    void Submit();
    void RefreshLabel();

    std::string text;
    size_t caretPosition = 0;
    int64_t pressedFrame = -1;
    std::vector<Binding> submitBindings;
};

} // namespace Engine
