#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>

namespace Engine {
class Transform;
}

namespace Common {

// Places its object on a whole-pixel grid of a reference screen height, every frame: only x, y or
// SetFromWorldPosition move it; its z is its own.
class PixelTransform : public Engine::Component {
public:
    int32_t x = 0;
    int32_t y = 0;
    float orthographicSize = 1.0f;
    int32_t targetResolutionHeight = 768;

    // World units per reference pixel: the size over half the height, halved as an integer first.
    float UnitsPerPixel() const;
    // The grid point at or below-left of the world position (rounding towards minus infinity), then snaps.
    void SetFromWorldPosition(Engine::Vector3 world);
    void SnapToPixelPosition();

protected:
    void OnCreated() override;
    void OnFrame() override { SnapToPixelPosition(); }

private:
    Engine::Transform* cachedTransform = nullptr;
};

} // namespace Common
