#pragma once

#include "Engine/Core/Random.h"
#include "Game/Voter/VoterClipSet.h"

#include <vector>

namespace Game {

// The looks voters are dressed in (a data asset).
struct VoterClipSetPool {
    std::vector<VoterClipSet> clipSets;

    // One of the sets, chosen uniformly with the engine's random generator. An empty pool gives an
    // empty set, whose clip names the animator reports as missing.
    const VoterClipSet& GetRandom() const {
        static const VoterClipSet NONE;
        if (clipSets.empty()) {
            return NONE;
        }
        return clipSets[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(clipSets.size())))];
    }
};

} // namespace Game
