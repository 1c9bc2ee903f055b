#pragma once

#include <cstdint>

namespace Game::Content {

// Deterministic value noise in 0..1, for grain and scatter.
float Hash01(int x, int y, uint32_t seed);
float Noise(float x, float y, uint32_t seed);

// A small deterministic generator for scattering things.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next(); // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state;
};

} // namespace Game::Content
