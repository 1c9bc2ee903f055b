#pragma once

#include "Engine/Math/Color.h"

namespace Common {

// Colours the framework and the games name instead of spelling out.
class ColorUtils {
public:
    static constexpr Engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Engine::Color YELLOW{1.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color BLACK_ZERO_ALPHA{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Common
