/*
 * Gives a grid row its height, background color and pool item, each read through a handle that may
 * be empty.
 */
#include "Common.Components/Grid/GridRow.h"

#include "CommonCore/Assertion.h"
#include "Swarm/SwarmItem.h"

namespace Common {

void GridRow::OnCreated() {
    layoutElement = GetComponent<Engine::UiLayoutElement>();
    Assertion::NotNull(layoutElement, this);
}

// The layout element's minimum height; without an element the row adds nothing to the container's
// height.
float GridRow::Height() const {
    const Engine::UiLayoutElement* element = layoutElement.Get();
    return element ? element->minHeight : 0.0f;
}

void GridRow::SetBackgroundColor(Engine::Color color) {
    if (Engine::UiImage* image = background.Get()) {
        image->color = color;
    }
}

SwarmItem* GridRow::Swarm() {
    if (!swarmLookedUp) {
        // Set before the lookup, so a failed one is reported once and not repeated.
        swarmLookedUp = true;
        swarm = GetComponent<SwarmItem>();
        Assertion::NotNull(swarm, this);
    }
    return swarm.Get();
}

} // namespace Common
