/*
 * Works out a UI rectangle's size and place from its parent's rectangle, its anchors and its
 * pivot. A size query climbs the ancestors, since each anchored size needs the parent's local
 * rectangle, and nothing is kept between calls. Where the parent has a layout that arranges this
 * child, the layout's slot replaces the anchor arithmetic for both size and position.
 */
#include "Engine/Ui/UiRect.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiVerticalLayout.h"

namespace Engine {

namespace {

struct AnchorSpan {
    Vector2 low;
    Vector2 high;
};

AnchorSpan SpanIn(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax) {
    return {{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y},
            {parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y}};
}

} // namespace

UiRect* UiRect::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().GetComponent<UiRect>() : nullptr;
}

Rect UiRect::ParentLocalRect() const {
    const UiRect* parent = ParentRect();
    // Without a parent rectangle the anchors span nothing, so the size is then just `size`.
    return parent ? parent->LocalRect() : Rect{};
}

const UiVerticalLayout* UiRect::PlacingLayout() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) {
        return nullptr;
    }
    const UiVerticalLayout* layout = parent->Owner().GetComponent<UiVerticalLayout>();
    return layout && layout->Arranges(*this) ? layout : nullptr;
}

Vector2 UiRect::AnchoredSize() const {
    const AnchorSpan span = SpanIn(ParentLocalRect(), anchorMin, anchorMax);
    // `size` adds to the anchor span: anchors 0 to 1 in a parent 200 wide with size.x -20 give
    // 180.
    return size + (span.high - span.low);
}

Vector2 UiRect::RectSize() const {
    if (const UiVerticalLayout* layout = PlacingLayout()) {
        const Rect slot = layout->SlotOf(*this);
        return {slot.width, slot.height};
    }
    return AnchoredSize();
}

Rect UiRect::LocalRect() const {
    const Vector2 extent = RectSize();
    // The pivot is the origin: pivot 0.5 on an extent of 100 gives x from -50 to 50.
    return {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
}

Vector2 UiRect::PivotInParent() const {
    if (const UiVerticalLayout* layout = PlacingLayout()) {
        const Rect slot = layout->SlotOf(*this);
        return {slot.x + slot.width * pivot.x, slot.y + slot.height * pivot.y};
    }
    const AnchorSpan span = SpanIn(ParentLocalRect(), anchorMin, anchorMax);
    const Vector2 reference{span.low.x + (span.high.x - span.low.x) * pivot.x,
                            span.low.y + (span.high.y - span.low.y) * pivot.y};
    // anchoredPosition counts only here; a child in a slot ignores it.
    return reference + anchoredPosition;
}

Rect UiRect::RectInParent() const {
    const Vector2 at = PivotInParent();
    const Rect local = LocalRect();
    return {at.x + local.x, at.y + local.y, local.width, local.height};
}

void UiRect::SetHeight(float height) {
    const AnchorSpan span = SpanIn(ParentLocalRect(), anchorMin, anchorMax);
    // Inverts AnchoredSize, so changing the parent's height or the anchors afterwards changes the
    // resulting height.
    size.y = height - (span.high.y - span.low.y);
}

} // namespace Engine
