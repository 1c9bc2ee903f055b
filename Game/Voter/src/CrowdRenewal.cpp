/*
 * Sends for a fresh crowd once the generator reports the last one won over and a beat has passed.
 * Each frame checks the play count first, so a new play stops a renewal begun in the old one.
 * Losing any condition drops the wait, and the next wait begins with a full beat.
 */
#include "Game/Voter/CrowdRenewal.h"

#include "CommonCore/Assertion.h"

namespace Game {

void CrowdRenewal::OnCreated() {
    Common::Assertion::NotNull(controller, this);
    Common::Assertion::NotNull(generator, this);
    beat.emplace(beatSeconds);
    if (const QuorlanController* game = controller.Get()) {
        seenPlays = game->Plays();
    }
}

void CrowdRenewal::StopPlacing() {
    StopRoutine(placing);
    placing = 0;
    waiting = false;
}

void CrowdRenewal::OnFrame() {
    const QuorlanController* game = controller.Get();
    VoterGenerator* crowd = generator.Get();
    if (!game || !crowd) {
        return;
    }
    if (game->Plays() != seenPlays) {
        // The new play's reset placed its own crowd: a renewal still under way must not add to it.
        seenPlays = game->Plays();
        renewals = 0;
        StopPlacing();
    }
    if (!game->Started() || game->GameEnded()) {
        waiting = false;
        return;
    }
    if (crowd->IsPlacing() || !crowd->AllWonOver()) {
        waiting = false;
        return;
    }
    if (!waiting) {
        waiting = true;
        beat->Reset(beatSeconds);
    }
    beat->Update();
    if (beat->HasElapsed()) {
        // StopPlacing also clears waiting, so the next crowd won over gets a beat of its own.
        StopPlacing();
        ++renewals;
        placing = StartRoutine(crowd->Generate());
    }
}

} // namespace Game
