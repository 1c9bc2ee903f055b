#include "Game/Content/SoundSynthesis.h"
#include "Game/Content/PorridgeSounds.h"
#include "Game/Content/UiSounds.h"
#include "Game/Content/VoterSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using namespace Game::Content;

// Sets asked for while helper threads are still making them, in another order than the helpers take
// them, come whole: every clip there, named once, with all its samples, whichever thread made it.
TEST(SoundSynthesis, SetsAskedForWhileHelpersMakeThemComeWhole) {
    SynthesiseInBackground({SoundSet::Shared, SoundSet::Porridge, SoundSet::Voter});
    const VoterSounds& voter = GetVoterSounds();
    const PorridgeSounds& porridge = GetPorridgeSounds();
    const UiSounds& ui = GetUiSounds();
    const Engine::AudioClipRef clips[] = {
        voter.engaged,
        voter.converted,
        voter.titleMusic,
        voter.playMusic,
        porridge.valid,
        porridge.invalid,
        porridge.refill,
        porridge.correctBowl,
        porridge.wrongBowl,
        porridge.discard,
        porridge.sigh,
        porridge.bowlLift,
        porridge.bowlReturn,
        porridge.mainGameMusic,
        porridge.introOrEndMusic,
        ui.click,
        ui.countBeep,
        ui.countGo,
        ui.clockTick,
        ui.timeUp,
        ui.newBest,
    };
    std::set<std::string> names;
    for (const Engine::AudioClipRef& clip : clips) {
        ASSERT_TRUE(clip);
        EXPECT_TRUE(names.insert(clip->name).second) << clip->name << " twice";
        ASSERT_FALSE(clip->samples.empty()) << clip->name;
        EXPECT_FLOAT_EQ(clip->length,
                        static_cast<float>(clip->samples.size()) / Engine::AudioClip::SAMPLE_RATE)
            << clip->name;
        // Loud enough to hear: nothing was read before it was made.
        float peak = 0.0f;
        for (float s : clip->samples) {
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.1f) << clip->name;
    }
    // Asked again, the same clips.
    EXPECT_EQ(GetVoterSounds().playMusic, voter.playMusic);
}

} // namespace
