/*
 * Looks up GUI styles by name, in the skin that was set or else in a built-in one. The built-in
 * skin, the current choice and a plain fallback style share one state in the runtime. GetStyle
 * therefore always has a style to return, while FindStyle reports a miss as null.
 */
#include "Engine/Ui/GuiSkin.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

GuiSkin MakeBuiltIn() {
    GuiSkin skin;
    skin.AddStyle("Label");
    GuiStyle& box = skin.AddStyle("Box");
    box.normal.background = {0.0f, 0.0f, 0.0f, 0.7f};
    GuiStyle& item = skin.AddStyle("List Item");
    item.normal = {{0.12f, 0.12f, 0.14f, 0.85f}, {0.9f, 0.9f, 0.9f, 1.0f}};
    item.hover = {{0.22f, 0.22f, 0.26f, 0.9f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    item.active = {{0.32f, 0.32f, 0.38f, 0.95f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    item.onNormal = {{0.16f, 0.38f, 0.72f, 0.95f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    item.onHover = {{0.24f, 0.48f, 0.84f, 0.95f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    item.focusOutline = {1.0f, 0.85f, 0.3f, 1.0f};
    return skin;
}

struct SkinState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::GuiSkin;
    // Not owned: whoever sets a skin must keep it alive while it is current. Null selects the
    // built-in skin.
    GuiSkin* current = nullptr;
    GuiSkin builtIn = MakeBuiltIn();
    const GuiStyle plain{};
};

SkinState& Skins() {
    return Runtime::StateOf<SkinState>();
}

} // namespace

GuiStyle& GuiSkin::AddStyle(std::string_view name) {
    // A name already present returns its existing style unchanged, so names stay unique among the
    // styles added here.
    for (GuiStyle& style : styles) {
        if (style.name == name) {
            return style;
        }
    }
    styles.emplace_back(std::string(name));
    return styles.back();
}

const GuiStyle* GuiSkin::FindStyle(std::string_view name) const {
    for (const GuiStyle& style : styles) {
        if (style.name == name) {
            return &style;
        }
    }
    return nullptr;
}

const GuiStyle& GuiSkin::GetStyle(std::string_view name) const {
    if (const GuiStyle* style = FindStyle(name)) {
        return *style;
    }
    const GuiStyle& plain = Skins().plain;
    // Each missing name is logged once per skin; a panel asking for it on every pass would
    // otherwise flood the log.
    if (std::find(reportedMissing.begin(), reportedMissing.end(), name) == reportedMissing.end()) {
        reportedMissing.emplace_back(name);
        Log::Error("The GUI skin has no style named \"" + std::string(name) + "\"; a plain style is used.");
    }
    return plain;
}

GuiSkin& GuiSkin::BuiltIn() {
    return Skins().builtIn;
}

GuiSkin& GuiSkin::Current() {
    SkinState& skins = Skins();
    return skins.current ? *skins.current : skins.builtIn;
}

void GuiSkin::SetCurrent(GuiSkin* skin) {
    Skins().current = skin;
}

} // namespace Engine
