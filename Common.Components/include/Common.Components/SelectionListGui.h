#pragma once

#include "CommonCore/Delegate.h"
#include "Engine/Ui/GuiContent.h"
#include "Engine/Ui/GuiStyle.h"

#include <cstdint>
#include <span>
#include <string>

// A list of items in an immediate-mode GUI pass, one under another, of which one is selected. Called
// once per GUI event from an ImmediateGui's pass; returns the selected index after the event.
//
// A press on an item selects it; the release of a double click on an item calls the callback with its
// index (the selection stays). The default style is the current skin's "List Item". A list of strings
// also logs "selected: " and the index on every press, and shows the selected item with the keyboard
// focus.
class SelectionListGui {
public:
    using DoubleClickCallback = Common::Delegate<void(int32_t index)>;

    SelectionListGui() = delete;

    static int32_t SelectionList(int32_t selected, std::span<const Engine::GuiContent> list);
    static int32_t SelectionList(int32_t selected, std::span<const Engine::GuiContent> list,
                                 const Engine::GuiStyle& elementStyle);
    static int32_t SelectionList(int32_t selected, std::span<const Engine::GuiContent> list,
                                 DoubleClickCallback callback);
    static int32_t SelectionList(int32_t selected, std::span<const Engine::GuiContent> list,
                                 const Engine::GuiStyle& elementStyle, DoubleClickCallback callback);

    static int32_t SelectionList(int32_t selected, std::span<const std::string> list);
    static int32_t SelectionList(int32_t selected, std::span<const std::string> list,
                                 const Engine::GuiStyle& elementStyle);
    static int32_t SelectionList(int32_t selected, std::span<const std::string> list,
                                 DoubleClickCallback callback);
    static int32_t SelectionList(int32_t selected, std::span<const std::string> list,
                                 const Engine::GuiStyle& elementStyle, DoubleClickCallback callback);

    static constexpr const char* DEFAULT_STYLE = "List Item";
};
