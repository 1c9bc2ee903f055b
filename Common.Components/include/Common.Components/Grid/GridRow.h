#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiLayoutElement.h"

#include <string>

class SwarmItem;

namespace Common {

// The component on a grid container's row template: the row's id, its stripe background and its height
// (the minimum height of its layout element).
class GridRow : public Engine::Component {
public:
    // Optional: a row without it shows no stripes.
    Engine::Weak<Engine::UiImage> background;

    void Init(std::string newId) { rowId = std::move(newId); }
    const std::string& RowId() const { return rowId; }
    // 0 when the row has no layout element.
    float Height() const;
    void SetBackgroundColor(Engine::Color color);
    // The row's pool item, looked up (and asserted) on first use; nullptr when there is none.
    SwarmItem* Swarm();

protected:
    void OnCreated() override;

private:
    std::string rowId;
    Engine::Weak<Engine::UiLayoutElement> layoutElement;
    Engine::Weak<SwarmItem> swarm;
    bool swarmLookedUp = false;
};

} // namespace Common
