#pragma once

#include <cstdint>

namespace Engine {

// Which placement an operation reads or writes: the world one, or the one relative to the parent.
enum class Space : uint8_t {
    World = 0,
    Self = 1,
};

} // namespace Engine
