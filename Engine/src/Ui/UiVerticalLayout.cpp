/*
 * Stacks a parent's active children downwards from its top edge, inside the padding. Slots are not
 * stored: each query walks the siblings in child order up to the one asked for.
 */
#include "Engine/Ui/UiVerticalLayout.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiLayoutElement.h"
#include "Engine/Ui/UiRect.h"

namespace Engine {

float UiVerticalLayout::HeightOf(const UiRect& child) {
    if (const UiLayoutElement* element = child.Owner().GetComponent<UiLayoutElement>();
        element && element->Enabled()) {
        return element->minHeight;
    }
    // The raw size, not RectSize(), which would ask SlotOf again and never end.
    return child.size.y;
}

bool UiVerticalLayout::Arranges(const UiRect& child) const {
    return Enabled() && child.Owner().ActiveSelf() && child.GetTransform().Parent() == &GetTransform();
}

Rect UiVerticalLayout::SlotOf(const UiRect& child) const {
    const UiRect* own = GetComponent<UiRect>();
    const Rect area = own ? own->LocalRect() : Rect{};
    float top = area.YMax() - paddingTop;
    const Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        const SceneObject& sibling = t.GetChild(i).Owner();
        const UiRect* rect = sibling.GetComponent<UiRect>();
        if (!rect || !sibling.ActiveSelf()) {
            continue;
        }
        const float height = HeightOf(*rect);
        if (rect == &child) {
            return {area.x + paddingLeft, top - height, area.width - paddingLeft - paddingRight, height};
        }
        // With top at 40, a height of 30 and spacing of 5, this slot starts at y 10 and the next
        // one's top is 5.
        top -= height + spacing;
    }
    return {}; // not one of the layout's children
}

} // namespace Engine
