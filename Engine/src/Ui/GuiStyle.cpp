/*
 * Measures and draws one GUI control as draw commands handed to GuiPass. Draw does nothing outside
 * a repaint pass; within one it picks a look from the control's state, then adds background,
 * image, text and focus outline in that order, so later parts cover earlier ones.
 */
#include "Engine/Ui/GuiStyle.h"

#include "Engine/Core/Screen.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/GuiContent.h"
#include "Engine/Ui/GuiPass.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr float LINE_HEIGHT = 1.25f; // of the font size
constexpr float OUTLINE_WIDTH = 2.0f;

// GUI space (top-left origin) to screen pixels (lower-left origin).
Rect ToScreen(const Rect& gui) {
    // On a 600-pixel-high screen, a rect at y 10 with height 50 gets its lower edge at 540.
    return {gui.x, static_cast<float>(Screen::Height()) - gui.y - gui.height, gui.width, gui.height};
}

void Fill(const Rect& gui, Color color) {
    if (color.a <= 0.0f || gui.width <= 0.0f || gui.height <= 0.0f) {
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::FillRect;
    c.screenRect = ToScreen(gui);
    c.color = color;
    GuiPass::Add(c);
}

} // namespace

float GuiStyle::Height() const {
    // Without a fixed height, font size 16 with paddings of 4 gives 16 * 1.25 + 4 + 4 = 28.
    return fixedHeight > 0.0f ? fixedHeight : fontSize * LINE_HEIGHT + paddingTop + paddingBottom;
}

// Active wins over on, and on wins over plain hover, so a pressed control looks the same whether
// on or off.
const GuiStyle::Look& GuiStyle::LookFor(bool isHover, bool isActive, bool on) const {
    if (isActive) {
        return active;
    }
    if (on) {
        return isHover ? onHover : onNormal;
    }
    return isHover ? hover : normal;
}

void GuiStyle::Draw(const Rect& rect, const GuiContent& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus) const {
    if (!GuiPass::IsRepainting()) {
        return;
    }
    const Look& look = LookFor(isHover, isActive, on);
    Fill(rect, look.background);
    Rect inner{rect.x + paddingLeft, rect.y + paddingTop, rect.width - paddingLeft - paddingRight,
               rect.height - paddingTop - paddingBottom};
    if (content.image && content.image->texture && inner.height > 0.0f) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        // The image is a square as high as the inner rect. With inner size 200 by 20 and a left
        // padding of 4, the text moves right by 24 and keeps a width of 176.
        c.screenRect = ToScreen({inner.x, inner.y, inner.height, inner.height});
        c.texture = content.image->texture.get();
        c.sourceRect = content.image->textureRect;
        GuiPass::Add(c);
        inner.x += inner.height + paddingLeft;
        inner.width -= inner.height + paddingLeft;
    }
    if (!content.text.empty() && inner.width > 0.0f) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.screenRect = ToScreen(inner);
        c.color = look.textColor;
        c.fontSize = fontSize;
        c.alignment = DrawCommand::TextAlignment::Left;
        c.bold = bold;
        GuiPass::Add(c, content.text.data(), content.text.size());
    }
    if (hasKeyboardFocus && focusOutline.a > 0.0f) {
        // At most half the shorter side, so opposite bars cannot overlap: a rect 3 high gets bars
        // 1.5 thick.
        const float w = std::min(OUTLINE_WIDTH, std::min(rect.width, rect.height) * 0.5f);
        Fill({rect.x, rect.y, rect.width, w}, focusOutline);
        Fill({rect.x, rect.YMax() - w, rect.width, w}, focusOutline);
        // The side bars run between the top and bottom ones, so a translucent colour is not
        // blended twice at the corners.
        Fill({rect.x, rect.y + w, w, rect.height - 2 * w}, focusOutline);
        Fill({rect.XMax() - w, rect.y + w, w, rect.height - 2 * w}, focusOutline);
    }
}

} // namespace Engine
