/*
 * Keeps an object on a grid of whole pixels, turning its x and y into world units through a
 * reference height and orthographic size.
 */
#include "Common.Components/ScreenFitting/PixelTransform.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Transform.h"

#include <cmath>

namespace Common {

void PixelTransform::OnCreated() {
    cachedTransform = &GetTransform();
}

float PixelTransform::UnitsPerPixel() const {
    const int32_t half = targetResolutionHeight / 2;
    return half > 0 ? orthographicSize / static_cast<float>(half) : 0.0f;
}

void PixelTransform::SnapToPixelPosition() {
    // Also works before OnCreated has stored the transform.
    Engine::Transform& t = cachedTransform ? *cachedTransform : GetTransform();
    const float unit = UnitsPerPixel();
    t.SetPosition({unit * static_cast<float>(x), unit * static_cast<float>(y), t.Position().z});
}

void PixelTransform::SetFromWorldPosition(Engine::Vector3 world) {
    const float unit = UnitsPerPixel();
    // A reference height under 2 pixels has no grid to round to.
    if (Assertion::IsTrue(unit != 0.0f, this)) {
        // Floor rounds down on both sides of zero, where a plain cast would not: with a unit of
        // 0.5, -0.2 lands on pixel -1.
        x = static_cast<int32_t>(std::floor(world.x / unit));
        y = static_cast<int32_t>(std::floor(world.y / unit));
    }
    SnapToPixelPosition();
}

} // namespace Common
