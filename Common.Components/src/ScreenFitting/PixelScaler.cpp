/*
 * Scales the object so that its size in pixels holds at the preferred screen height.
 */
#include "Common.Components/ScreenFitting/PixelScaler.h"

#include "Engine/Core/Transform.h"

namespace Common {

void PixelScaler::ApplyPixelScale() {
    if (!selfTransform) {
        selfTransform = &GetTransform();
    }
    // Orthographic size is half the view height: 5 at 1000 pixels gives 0.01 units per pixel, so a
    // width of 200 becomes scale 2.
    const float unitsPerPixel = orthographicSize / (static_cast<float>(preferredScreenHeight) * 0.5f);
    const Engine::Vector3 scale = selfTransform->LocalScale();
    selfTransform->SetLocalScale(
        {unitsPerPixel * static_cast<float>(width), unitsPerPixel * static_cast<float>(height), scale.z});
}

} // namespace Common
