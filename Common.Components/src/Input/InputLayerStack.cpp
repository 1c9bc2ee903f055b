/*
 * Keeps a stack of input layers, top at the back of the vector, and decides which of them are
 * active. Walking down from the top, entries are activated up to and including the first modal
 * one, and those below it are deactivated. Pushing and removing both rerun that pass, so callers
 * need not switch layers themselves.
 */
#include "Common.Components/Input/InputLayerStack.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace Common {

void InputLayerStack::OnCreated() {
    layerStack.reserve(initialLayers.size() + 4);
    ResetStack();
}

void InputLayerStack::ResetStack() {
    Clear();
    // Pushed from last to first, so the first initial layer ends on top: A, B, C is pushed as C,
    // B, A.
    for (size_t i = initialLayers.size(); i-- > 0;) {
        InputLayer* layer = initialLayers[i].Get();
        if (Assertion::NotNull(layer, this)) {
            Push(*layer);
        }
    }
}

void InputLayerStack::Push(InputLayer& layer) {
    // Only a repeat of the current top is ignored; a layer lying deeper can be pushed again and
    // then has two entries.
    if (!layerStack.empty() && layerStack.back().Get() == &layer) {
        return;
    }
    layerStack.push_back(Engine::Weak<InputLayer>(layer));
    EnsureModality();
    UpdateTopLayer();
}

void InputLayerStack::Pop() {
    if (layerStack.empty()) {
        return;
    }
    // Deactivated while still at hand, because EnsureModality reaches only layers that remain on
    // the stack.
    if (InputLayer* top = layerStack.back().Get()) {
        top->Deactivate();
    }
    layerStack.pop_back();
    EnsureModality();
    if (!layerStack.empty()) {
        UpdateTopLayer();
    }
}

// For example, with plain A on top, modal B below it and C at the bottom, A and B are activated
// and C is deactivated.
void InputLayerStack::EnsureModality() {
    bool open = true;
    for (size_t i = layerStack.size(); i-- > 0;) {
        InputLayer* layer = layerStack[i].Get();
        if (!layer) {
            continue; // destroyed while on the stack: neither counts nor blocks
        }
        if (open) {
            layer->Activate();
            if (layer->IsModal()) {
                open = false;
            }
        } else {
            layer->Deactivate();
        }
    }
}

InputLayer* InputLayerStack::Top() const {
    if (layerStack.empty()) {
        Engine::Log::Error(EMPTY_TOP_MESSAGE);
        return nullptr;
    }
    return layerStack.back().Get();
}

void InputLayerStack::Clear() {
    // Popping one at a time deactivates each live layer; a layer uncovered on the way may be
    // activated until its own turn comes.
    while (!layerStack.empty()) {
        Pop();
    }
}

bool InputLayerStack::RespondsToTouchPosition(Engine::Vector3 touchPos,
                                              const InputLayer* requesterLayer) const {
    for (size_t i = layerStack.size(); i-- > 0;) {
        InputLayer* layer = layerStack[i].Get();
        if (!layer) {
            continue;
        }
        // Only layers above the requester can claim the touch: with A, B, C from bottom to top and
        // B asking, just C is tested. A null requester lets the whole stack be tested.
        if (layer == requesterLayer) {
            return false;
        }
        if (layer->IsActive() && layer->RespondsToTouchPosition(touchPos, nullptr)) {
            return true;
        }
    }
    return false;
}

// Takes the entry nearest the bottom, whereas RemoveFromTop takes the one nearest the top; this
// matters only for a layer with several entries.
void InputLayerStack::Remove(InputLayer& layer) {
    const auto it = std::find(layerStack.begin(), layerStack.end(), Engine::Weak<InputLayer>(layer));
    if (it != layerStack.end()) {
        layer.Deactivate();
        layerStack.erase(it);
    }
    EnsureModality();
}

void InputLayerStack::RemoveFromTop(InputLayer& layer) {
    if (layerStack.empty()) {
        return;
    }
    for (size_t i = layerStack.size(); i-- > 0;) {
        if (layerStack[i].Get() == &layer) {
            layerStack.erase(layerStack.begin() + static_cast<std::ptrdiff_t>(i));
            layer.Deactivate();
            // Runs after the deactivation, so a layer with another entry that is still open is
            // switched on again.
            EnsureModality();
            if (!layerStack.empty()) {
                UpdateTopLayer();
            }
            return;
        }
    }
}

// The stack must not be empty, since back() has no valid result then; callers check this or have
// just pushed.
void InputLayerStack::UpdateTopLayer() {
    topLayer = layerStack.back();
}

} // namespace Common
