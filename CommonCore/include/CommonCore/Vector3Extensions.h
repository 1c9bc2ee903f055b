#pragma once

#include "CommonCore/FloatExtensions.h"
#include "Engine/Math/Vector3.h"

namespace Common {

// Tolerant comparisons of 3D vectors, component by component, so that IsZero(a - b) agrees with
// TolerantEquals(a, b).
class Vector3Extensions {
public:
    static bool TolerantEquals(Engine::Vector3 a, Engine::Vector3 b) {
        return FloatExtensions::TolerantEquals(a.x, b.x) && FloatExtensions::TolerantEquals(a.y, b.y) &&
               FloatExtensions::TolerantEquals(a.z, b.z);
    }
    // True when every component of a is greater than or tolerantly equal to that of b.
    static bool TolerantGreaterThanOrEquals(Engine::Vector3 a, Engine::Vector3 b) {
        return FloatExtensions::TolerantGreaterThanOrEquals(a.x, b.x) &&
               FloatExtensions::TolerantGreaterThanOrEquals(a.y, b.y) &&
               FloatExtensions::TolerantGreaterThanOrEquals(a.z, b.z);
    }
    // True when every component of a is lesser than or tolerantly equal to that of b.
    static bool TolerantLesserThanOrEquals(Engine::Vector3 a, Engine::Vector3 b) {
        return FloatExtensions::TolerantLesserThanOrEquals(a.x, b.x) &&
               FloatExtensions::TolerantLesserThanOrEquals(a.y, b.y) &&
               FloatExtensions::TolerantLesserThanOrEquals(a.z, b.z);
    }
    static bool IsZero(Engine::Vector3 v) {
        return FloatExtensions::IsZero(v.x) && FloatExtensions::IsZero(v.y) && FloatExtensions::IsZero(v.z);
    }
};

} // namespace Common
