#pragma once

#include "Common.Components/Input/InputLayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

#include <cstddef>
#include <vector>

namespace Common {

// A stack of input layers, bottom first. After every change, walking from the top down, each layer down
// to and including the first modal one is active and every layer below it is inactive. A layer may
// stand on the stack more than once.
class InputLayerStack : public Engine::Component {
public:
    static constexpr const char* EMPTY_TOP_MESSAGE = "Can't get top if stack is empty.";

    // Configuration: the content after a reset; the first entry ends on top.
    std::vector<Engine::Weak<InputLayer>> initialLayers;
    // The top layer after each change of a non-empty stack, for inspection.
    Engine::Weak<InputLayer> topLayer;

    // Clear, then push initialLayers from the last to the first. A missing entry is reported and skipped.
    void ResetStack();
    // Nothing happens when layer is already on top; otherwise it goes on top, even if it is lower too.
    void Push(InputLayer& layer);
    // Deactivates and removes the top layer.
    void Pop();
    void EnsureModality();
    // The top layer; on an empty stack reports "Can't get top if stack is empty." and gives nullptr.
    InputLayer* Top() const;
    bool IsEmpty() const { return layerStack.empty(); }
    size_t Count() const { return layerStack.size(); }
    // The entry at index, counted from the bottom (nullptr for a layer that is gone).
    InputLayer* At(size_t index) const { return layerStack[index].Get(); }
    // Pops until empty, so every popped layer ends inactive.
    void Clear();
    // Whether an active layer above the requester responds; without requester the whole stack is asked.
    bool RespondsToTouchPosition(Engine::Vector3 touchPos, const InputLayer* requesterLayer) const;
    // Deactivates the layer and removes its lowest occurrence.
    void Remove(InputLayer& layer);
    // Deactivates the layer and removes its topmost occurrence.
    void RemoveFromTop(InputLayer& layer);

protected:
    void OnCreated() override;

private:
    void UpdateTopLayer();

    std::vector<Engine::Weak<InputLayer>> layerStack;
};

} // namespace Common
