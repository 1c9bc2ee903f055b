#pragma once

#include "CommonCore/FrameworkError.h"

#include <cstdint>
#include <limits>

namespace Common {

// Hands out increasing integer ids. Its counter is configuration: it is stored with its owner, so ids
// stay unique across runs.
class IdGenerator {
public:
    static constexpr int32_t DEFAULT_STARTING_ID = 1;

    IdGenerator() = default;
    explicit IdGenerator(int32_t startingId) : counter(startingId) {}

    // The next id; the counter moves on by one. Throws FrameworkError once the ids are used up, rather
    // than wrapping round to ids already handed out.
    int32_t Generate() {
        if (exhausted) {
            throw FrameworkError("IdGenerator has handed out its last id.");
        }
        const int32_t id = counter;
        if (counter == std::numeric_limits<int32_t>::max()) {
            exhausted = true;
        } else {
            ++counter;
        }
        return id;
    }

    // The id the next Generate hands out.
    int32_t Counter() const { return counter; }

private:
    int32_t counter = DEFAULT_STARTING_ID;
    bool exhausted = false;
};

} // namespace Common
