#pragma once

#include "CommonCore/FloatExtensions.h"
#include "Engine/Math/Vector2.h"

namespace Common {

// Tolerant comparisons of 2D vectors, component by component, so that IsZero(a - b) agrees with
// TolerantEquals(a, b).
class Vector2Extensions {
public:
    static bool TolerantEquals(Engine::Vector2 a, Engine::Vector2 b) {
        return FloatExtensions::TolerantEquals(a.x, b.x) && FloatExtensions::TolerantEquals(a.y, b.y);
    }
    // True when every component of a is greater than or tolerantly equal to that of b.
    static bool TolerantGreaterThanOrEquals(Engine::Vector2 a, Engine::Vector2 b) {
        return FloatExtensions::TolerantGreaterThanOrEquals(a.x, b.x) &&
               FloatExtensions::TolerantGreaterThanOrEquals(a.y, b.y);
    }
    // True when every component of a is lesser than or tolerantly equal to that of b.
    static bool TolerantLesserThanOrEquals(Engine::Vector2 a, Engine::Vector2 b) {
        return FloatExtensions::TolerantLesserThanOrEquals(a.x, b.x) &&
               FloatExtensions::TolerantLesserThanOrEquals(a.y, b.y);
    }
    static bool IsZero(Engine::Vector2 v) {
        return FloatExtensions::IsZero(v.x) && FloatExtensions::IsZero(v.y);
    }
};

} // namespace Common
