/*
 * Checks in both games, on the title screen and in play, that the music sits a little below the
 * sound effects. The levels are worked out from the clips' samples and the volumes set on the
 * sources and entries, not from recorded output. Music is measured over its whole clip, an effect
 * only over its loudest stretch, and the median effect stands for them all. The measuring finds
 * its objects by name among the active ones, so it has to come after the scene is started.
 */
#include "HeadlessFixture.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/SoundEffectManager.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/VoterScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double Db(double level) {
    // The floor keeps silence finite: a level of 0 gives -180 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(level, 1e-9));
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    // An empty range divides by 1 and gives 0, not the NaN of 0 / 0.
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(to - from, 1)));
}

// How loud an effect is while it sounds: the RMS of its loudest tenth of a second.
double EffectRms(const std::vector<float>& s) {
    const size_t window = std::min<size_t>(Engine::AudioClip::SAMPLE_RATE / 10, s.size());
    double best = 0.0;
    // Windows start a quarter of their length apart, so a peak cut by the edge of one lies more
    // fully inside another.
    for (size_t from = 0; from + window <= s.size(); from += window / 4) {
        best = std::max(best, Rms(s, from, from + window));
    }
    return best;
}

struct Levels {
    double musicDb = 0.0;
    double effectsDb = 0.0; // the median effect
};

// The levels as the mixer plays them: each clip's RMS times its source's volume and its entry's scale.
Levels MeasurePlaying() {
    Levels levels;
    Engine::SceneObject* music = Engine::FindActiveObject("Music");
    Engine::AudioSource* musicSource = music ? music->GetComponent<Engine::AudioSource>() : nullptr;
    if (!musicSource || !musicSource->clip) {
        ADD_FAILURE() << "no music is playing";
        return levels;
    }
    const auto& samples = musicSource->clip->samples;
    levels.musicDb = Db(Rms(samples, 0, samples.size()) * musicSource->volume);
    Engine::SceneObject* effects = Engine::FindActiveObject("SoundEffects");
    const auto* manager = effects->GetComponent<Game::SoundEffectManager>();
    const float effectsVolume = effects->GetComponent<Engine::AudioSource>()->volume;
    std::vector<double> each;
    for (const auto& entry : manager->soundEffects) {
        each.push_back(Db(EffectRms(entry.clip->samples) * entry.volumeScale * effectsVolume));
    }
    std::sort(each.begin(), each.end());
    // With an even count this is the upper of the two middle values: of 4 effects, index 2, the
    // third quietest.
    levels.effectsDb = each[each.size() / 2];
    return levels;
}

class MixLevels : public HeadlessFixture {};

TEST_F(MixLevels, MusicPlaysAFewDecibelsBelowTheEffects) {
    struct Case {
        const char* game;
        void (*build)(Engine::Scene&);
        void (*start)();
    };
    const Case cases[] = {
        {"Porridge", &Game::PorridgeScene::Build,
         [] { Engine::FindActiveObject("Game")->GetComponent<Game::LugawController>()->StartGame(); }},
        {"Voter", &Game::VoterScene::Build,
         [] { Engine::FindActiveObject("Game")->GetComponent<Game::QuorlanController>()->StartGame(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        Game::RegisterStartupHooks();
        StartScene(c.build);
        StepFrames(2);
        Levels title = MeasurePlaying();
        c.start();
        StepFrames(2);
        Levels play = MeasurePlaying();
        std::printf("%s: effects %.1f dB RMS, title music %.1f dB, play music %.1f dB\n", c.game,
                    play.effectsDb, title.musicDb, play.musicDb);
        // Each screen is judged against the effects measured with it. With effects at -20 dB the
        // music has to lie between -30 and -22 dB.
        for (const Levels& l : {title, play}) {
            // Heard under the effects, never drowned by them nor drowning them.
            EXPECT_GT(l.musicDb, l.effectsDb - 10.0) << c.game;
            EXPECT_LT(l.musicDb, l.effectsDb - 2.0) << c.game;
        }
        TearDown();
    }
}

} // namespace
