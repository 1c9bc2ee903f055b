/*
 * Makes repeatable random-looking numbers in two ways: Noise blends stateless lattice hashes from
 * Hash01, while each Next call advances the generator's own state.
 */
#include "Scatter.h"

#include <cmath>

namespace Game::Content {

float Hash01(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Noise(float x, float y, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x));
    int iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix);
    float fy = y - static_cast<float>(iy);
    // Smoothstep flattens the blend at lattice lines, so neighbouring cells join without creases:
    // 0.25 becomes about 0.156.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    float a = Hash01(ix, iy, seed);
    float b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed);
    float d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Scatter::Next() {
    // xorshift32: cheap, and the same on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Divides by 2^24, one above the largest masked value, so 1 is never returned.
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
}

} // namespace Game::Content
