#pragma once

#include "Engine/Core/Component.h"

#include <cstdint>

namespace Engine {
class Transform;
}

namespace Common {

// Sizes its object to a number of pixels of a reference screen height, when asked (a set-up action:
// nothing calls it while the game runs).
class PixelScaler : public Engine::Component {
public:
    int32_t width = 100;
    int32_t height = 100;
    int32_t preferredScreenHeight = 768;
    float orthographicSize = 1.0f;

    // Scale x and y to the wanted pixels, with units per pixel = the size over the exact half height;
    // z keeps its scale.
    void ApplyPixelScale();

private:
    Engine::Transform* selfTransform = nullptr;
};

} // namespace Common
