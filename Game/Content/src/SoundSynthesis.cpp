#include "Game/Content/SoundSynthesis.h"

#include "SoundJobs.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace Game::Content {

namespace {
// Two: the two layers of a game's music at once, while the pictures, drawn at the same time, have most
// of the machine; more would make the peak memory larger (each layer has a buffer as long as the tune)
// for little time gained.
constexpr unsigned MAX_HELPERS = 2;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool HAS_THREADS = false;
#else
constexpr bool HAS_THREADS = true;
#endif

SoundJobs& JobsOf(SoundSet set) {
    switch (set) {
    case SoundSet::Shared:
        return UiSoundJobs();
    case SoundSet::Porridge:
        return PorridgeSoundJobs();
    case SoundSet::Voter:
        break;
    }
    return VoterSoundJobs();
}
} // namespace

void SynthesiseInBackground(std::initializer_list<SoundSet> sets) {
    if (!HAS_THREADS || sets.size() == 0) {
        return;
    }
    std::vector<SoundJobs*> order;
    for (SoundSet set : sets) {
        order.push_back(&JobsOf(set));
    }
    const unsigned helpers = std::min(std::max(1u, std::thread::hardware_concurrency() - 1), MAX_HELPERS);
    for (unsigned k = 0; k < helpers; ++k) {
        try {
            // Detached: the jobs live to the end of the process, and nothing waits at exit for sounds no
            // screen has asked for.
            std::thread([order] {
                for (SoundJobs* jobs : order) {
                    while (jobs->RunNext()) {
                    }
                }
            }).detach();
        } catch (const std::system_error&) {
            break; // no more threads to be had: the sets are made when they are asked for
        }
    }
}

} // namespace Game::Content
