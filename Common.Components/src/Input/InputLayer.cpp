#include "Common.Components/Input/InputLayer.h"

#include "CommonCore/Assertion.h"

#include <algorithm>

namespace Common {

bool InputLayer::RespondsToTouchPosition(Engine::Vector3 touchPos, const InputLayer* requesterLayer) {
    if (requesterLayer == this) {
        return false;
    }
    // Index walk over a copy of each handle: a hit test may not change the list, but a lookup it
    // starts could.
    for (size_t i = 0; i < elements.size(); ++i) {
        InputLayerElement* element = elements[i].Get();
        if (element && element->RespondsToTouchPosition(touchPos)) {
            return true;
        }
    }
    return false;
}

void InputLayer::AddElement(InputLayerElement& element) {
    const Engine::Weak<InputLayerElement> handle(element);
    Assertion::IsTrue(std::find(elements.begin(), elements.end(), handle) == elements.end(), this);
    elements.push_back(handle);
}

void InputLayer::RemoveElement(InputLayerElement& element) {
    const auto it = std::find(elements.begin(), elements.end(), Engine::Weak<InputLayerElement>(element));
    if (it != elements.end()) {
        elements.erase(it);
    }
}

} // namespace Common
