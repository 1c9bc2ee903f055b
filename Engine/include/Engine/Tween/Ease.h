#pragma once

#include <cstdint>

namespace Engine {

// Curves that shape a tween's progress: each maps the share of the time gone, 0..1, to the share of
// the way gone, with 0 at 0 and 1 at 1.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
};

// t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

} // namespace Engine
