#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Common {

// Vectors the framework and the games name instead of spelling out.
class VectorUtils {
public:
    static constexpr Engine::Vector3 ZERO{0.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 ONE{1.0f, 1.0f, 1.0f};
    static constexpr Engine::Vector3 UP{0.0f, 1.0f, 0.0f};
    static constexpr Engine::Vector3 RIGHT{1.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 FORWARD{0.0f, 0.0f, 1.0f};
    static constexpr Engine::Vector2 ZERO_2D{0.0f, 0.0f};
};

} // namespace Common
