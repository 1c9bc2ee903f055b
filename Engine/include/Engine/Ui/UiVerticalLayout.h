#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Rect.h"

namespace Engine {

class UiRect;

// Stacks the children of its object from the top down, in sibling order: each active child with a UI
// rect takes the layout's width inside the padding and the minimum height of its layout element (its
// own height when it has none). The children's rects follow at once when the order or a height changes:
// the places are worked out whenever a child's rect is asked for, never stored.
class UiVerticalLayout : public Component {
public:
    float spacing = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    // The child's rect in the layout's own space (the layout's pivot at the origin).
    Rect SlotOf(const UiRect& child) const;
    // The height a child takes in the stack.
    static float HeightOf(const UiRect& child);
    // Whether the child's place comes from the layout: it is active and the layout is enabled.
    bool Arranges(const UiRect& child) const;
};

} // namespace Engine
