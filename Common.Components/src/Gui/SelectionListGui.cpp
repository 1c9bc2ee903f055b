/*
 * Draws a selectable list in immediate mode and returns the index selected after the current
 * event. The public overloads differ only in item type, style and double-click callback, and all
 * end in Run. The caller keeps the selection and passes it back in on the next pass, since nothing
 * here remembers it.
 */
#include "Common.Components/SelectionListGui.h"

#include "Engine/Core/Log.h"
#include "Engine/Ui/GuiEvent.h"
#include "Engine/Ui/GuiLayout.h"
#include "Engine/Ui/GuiSkin.h"

#include <charconv>
#include <type_traits>

namespace {

using Engine::GuiContent;
using Engine::GuiEvent;
using Engine::GuiStyle;

const GuiStyle& DefaultStyle() {
    return Engine::GuiSkin::Current().GetStyle(SelectionListGui::DEFAULT_STYLE);
}

// The content an item shows. A string item is copied into one kept content, so that a warm pass
// allocates nothing.
const GuiContent& ContentOf(const GuiContent& item) {
    return item;
}
const GuiContent& ContentOf(const std::string& item) {
    // Shared by all string items: the returned reference shows the given text only until the next
    // call, so it has to be used at once, as Run does when drawing.
    static GuiContent scratch;
    scratch.text.assign(item);
    return scratch;
}

void LogSelected(int32_t index) {
    // Written into a local buffer: no string is built for the line.
    char line[32] = "selected: ";
    constexpr size_t PREFIX = sizeof("selected: ") - 1;
    // Cannot run out of room: the prefix takes 10 of the 32 bytes, and an int32_t needs at most 11
    // characters.
    auto [end, ec] = std::to_chars(line + PREFIX, line + sizeof line, index);
    (void)ec;
    Engine::Log::Info(std::string_view(line, static_cast<size_t>(end - line)));
}

// Handles one event per call. An index outside the list, such as -1, highlights nothing and is
// returned unchanged unless an item is pressed.
template <typename TItem>
int32_t Run(int32_t selected, std::span<const TItem> list, const GuiStyle& style,
            SelectionListGui::DoubleClickCallback callback) {
    constexpr bool STRING_FORM = std::is_same_v<TItem, std::string>;
    GuiEvent& event = GuiEvent::Current();
    for (size_t n = 0; n < list.size(); ++n) {
        const auto i = static_cast<int32_t>(n);
        // Reserved for every item whatever the event, so that the layout sees the same sequence of
        // rectangles in each pass. This is why the handled cases below continue with the next item
        // and do not leave the loop.
        const Engine::Rect rect = Engine::GuiLayout::ReserveRect(style);
        const bool hover = rect.Contains(event.mousePosition);
        if (hover && event.type == GuiEvent::Type::PointerDown) {
            selected = i;
            event.Use();
            if constexpr (STRING_FORM) {
                LogSelected(i);
            }
            continue;
        }
        // Acts on the second release; the selection itself was already made by the press. The
        // callback runs in the middle of the walk, and the span does not follow changes to the
        // container behind it.
        if (hover && callback && event.type == GuiEvent::Type::PointerUp && event.clickCount == 2) {
            callback(i);
            event.Use();
            continue;
        }
        if (event.type == GuiEvent::Type::Repaint) {
            // The last argument is true only for the selected item of a string list; GuiContent
            // lists always pass false.
            style.Draw(rect, ContentOf(list[n]), hover, false, selected == i, STRING_FORM && selected == i);
        }
    }
    return selected;
}

} // namespace

int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const GuiContent> list) {
    // The empty callback turns double-click handling off in Run.
    return Run(selected, list, DefaultStyle(), {});
}
int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const GuiContent> list,
                                        const GuiStyle& elementStyle) {
    return Run(selected, list, elementStyle, {});
}
int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const GuiContent> list,
                                        DoubleClickCallback callback) {
    return Run(selected, list, DefaultStyle(), callback);
}
int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const GuiContent> list,
                                        const GuiStyle& elementStyle, DoubleClickCallback callback) {
    return Run(selected, list, elementStyle, callback);
}

int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const std::string> list) {
    return Run(selected, list, DefaultStyle(), {});
}
int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const std::string> list,
                                        const GuiStyle& elementStyle) {
    return Run(selected, list, elementStyle, {});
}
int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const std::string> list,
                                        DoubleClickCallback callback) {
    return Run(selected, list, DefaultStyle(), callback);
}
int32_t SelectionListGui::SelectionList(int32_t selected, std::span<const std::string> list,
                                        const GuiStyle& elementStyle, DoubleClickCallback callback) {
    return Run(selected, list, elementStyle, callback);
}
