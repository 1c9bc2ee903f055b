#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

class UiVerticalLayout;

// Placement of a UI element inside the rect of the UI element above it.
//
// The anchors are two points of the parent's rect, in 0..1 of its size. With both anchors at one point
// the element keeps its own size wherever the parent is; with them apart it stretches with the parent.
// The pivot, in 0..1 of the element's own size, is the point of the element that the anchored position
// places: the anchored position is the pivot's offset from the anchors' reference point (the point
// between the two anchors that the pivot picks out).
//
// Plain layout data: nothing is cached, every query is computed from the current values, so a change of
// the parent is seen at once by its children. A child of a vertical layout takes its size and place
// from the layout instead of from its anchors.
class UiRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Added to the span that the anchors cover in the parent: the whole size when the anchors meet.
    Vector2 size{100.0f, 100.0f};
    Vector2 anchoredPosition;

    // The UI rect of the parent scene object, or nullptr when there is none (a root element).
    UiRect* ParentRect() const;

    // The element's width and height, the anchors' span included.
    Vector2 RectSize() const;
    // The element's rect in its own space, with the pivot at the origin.
    Rect LocalRect() const;
    // Where the pivot lands in the parent's own space (the parent's pivot at the origin). A root element
    // is placed against an empty rect at its origin, so there the anchored position is the position.
    Vector2 PivotInParent() const;
    // The element's rect in the parent's own space.
    Rect RectInParent() const;

    // Makes the element this tall with its anchors as they are: the part of the height that the
    // anchors' span does not cover goes into size.
    void SetHeight(float height);

private:
    // The parent's vertical layout when it places this element, else nullptr.
    const UiVerticalLayout* PlacingLayout() const;
    Vector2 AnchoredSize() const;

    // The parent's rect in its own space, or the empty rect at the origin for a root.
    Rect ParentLocalRect() const;
};

} // namespace Engine
