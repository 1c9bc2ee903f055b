#pragma once

#include "Common.Components/Input/InputLayerElement.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector3.h"

#include <vector>

namespace Common {

// A group of touchable elements that takes input while active. A modal layer on an input layer stack
// switches off every layer beneath it.
class InputLayer : public Engine::Component {
public:
    // Configuration.
    bool modal = false;
    bool active = false;
    std::vector<Engine::Weak<InputLayerElement>> elements;

    bool IsModal() const { return modal; }
    bool IsActive() const { return active; }
    void Activate() { active = true; }
    void Deactivate() { active = false; }

    // False for the requester itself; otherwise whether an element, in list order, responds. The
    // layer's own active flag is not looked at.
    bool RespondsToTouchPosition(Engine::Vector3 touchPos, const InputLayer* requesterLayer);

    // Reports "AssertionError" for an element already in the list, and appends it in any case.
    void AddElement(InputLayerElement& element);
    // Removes its first occurrence.
    void RemoveElement(InputLayerElement& element);
};

} // namespace Common
