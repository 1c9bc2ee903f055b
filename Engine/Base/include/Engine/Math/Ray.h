#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine {

// A half-line from origin along direction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
