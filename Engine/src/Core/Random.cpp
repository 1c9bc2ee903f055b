#include "Engine/Core/Random.h"

#include "Engine/Core/Runtime.h"

#include <random>

namespace Engine {

namespace {
// Each runtime starts from the same seed, so that a run is the same whatever ran before it.
struct RandomState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Random;
    std::mt19937_64 generator{0x6c756761775eedULL};
};
std::mt19937_64& Generator() {
    return Runtime::StateOf<RandomState>().generator;
}
} // namespace

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // 64-bit arithmetic keeps a wide range from overflowing. For 3 and 7 the span is 4, and a draw
    // of 10 gives 3 + 2 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Generator()() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both ends can come out.
    uint64_t bits = Generator()() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace Engine
