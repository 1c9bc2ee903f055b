#pragma once

#include "Game/Voter/VoterType.h"

#include <string>
#include <vector>

namespace Game {

// One look a voter can wear: a clip name for each voter type, indexed by the type's id.
struct VoterClipSet {
    std::vector<std::string> clips;

    // The clip of the type; a set that lacks one gives an empty name, which the animator reports.
    const std::string& GetClip(const VoterType& voterType) const {
        static const std::string NONE;
        return voterType.id < clips.size() ? clips[voterType.id] : NONE;
    }
};

} // namespace Game
