/*
 * Judges the synthesised clips by numbers taken from their samples: peak, loudness, sign changes
 * and pitch. The helpers turn a stretch of samples into one figure, and the tests hold it to a
 * range or to another clip's figure. One-shots have to start and end at rest, while music has to
 * carry on from its last sample to its first. The voter game's music goes through the same loop
 * checks. Times in seconds become sample indexes through RATE.
 */
#include "Game/Content/PorridgeSounds.h"
#include "Game/Content/VoterSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::Content::GetPorridgeSounds;
using Game::Content::PorridgeSounds;
constexpr int RATE = Engine::AudioClip::SAMPLE_RATE;

// Covers [from, to), with the end cut to the clip's length, so the defaults take in the whole
// clip. An empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
    }
    return peak;
}

// Unlike Peak, this does not cut the range to the clip: from must be below to, and to at most the
// size, or it reads past the end or divides by zero.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

double CrossingsPerSecond(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        // Zero counts as positive, so silence has no crossings. A pure tone crosses twice per
        // cycle: 440 Hz gives about 880 a second.
        n += (s[i] >= 0.0f) != (s[i - 1] >= 0.0f) ? 1 : 0;
    }
    return n * static_cast<double>(RATE) / static_cast<double>(s.size());
}

// Pitch by autocorrelation over [from, to) seconds: the shortest lag that repeats nearly as well as the best.
double PitchHz(const std::vector<float>& s, double from, double to) {
    size_t a = static_cast<size_t>(from * RATE);
    size_t b = static_cast<size_t>(to * RATE);
    std::vector<double> score;
    // The lags searched bound the answer to roughly 60 to 1000 Hz; a pitch outside that can't be
    // reported.
    int minLag = RATE / 1000;
    int maxLag = RATE / 60;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double xy = 0.0;
        double xx = 0.0;
        double yy = 0.0;
        for (size_t i = a; i + static_cast<size_t>(lag) < b; ++i) {
            xy += static_cast<double>(s[i]) * s[i + lag];
            xx += static_cast<double>(s[i]) * s[i];
            yy += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        // Dividing by the energy of both stretches makes a perfect repeat score 1 however loud it
        // is, so a decaying note is not marked down. The tiny term keeps silence from dividing by
        // zero.
        score.push_back(xy / std::sqrt(xx * yy + 1e-12));
    }
    double best = *std::max_element(score.begin(), score.end());
    for (size_t i = 1; i + 1 < score.size(); ++i) {
        // A tone that repeats every 100 samples also repeats every 200 and 300, and the best score
        // may fall on one of those, an octave or more too low. So the first local peak within 90%
        // of the best wins.
        if (score[i] >= 0.9 * best && score[i] >= score[i - 1] && score[i] >= score[i + 1]) {
            // Score 0 belongs to minLag, so index i stands for a lag of minLag + i samples.
            return static_cast<double>(RATE) / static_cast<double>(minLag + static_cast<int>(i));
        }
    }
    return 0.0;
}

TEST(PorridgeSounds, EveryClipIsNamedFiniteAndLeavesHeadroom) {
    const PorridgeSounds& sounds = GetPorridgeSounds();
    struct Case {
        Engine::AudioClipRef clip;
        const char* name;
        float minSeconds;
        float maxSeconds;
        bool loops;
    };
    const Case cases[] = {
        {sounds.valid, "Valid", 0.05f, 0.4f, false},
        {sounds.invalid, "Invalid", 0.1f, 0.6f, false},
        {sounds.refill, "Refill", 0.2f, 1.2f, false},
        {sounds.correctBowl, "CorrectBowl", 0.3f, 2.0f, false},
        {sounds.wrongBowl, "WrongBowl", 0.4f, 2.0f, false},
        {sounds.discard, "Discard", 0.1f, 1.0f, false},
        {sounds.mainGameMusic, "MainGameMusic", 25.0f, 60.0f, true},
        {sounds.introOrEndMusic, "IntroOrEndMusic", 4.0f, 16.5f, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.clip) << c.name;
        const std::vector<float>& s = c.clip->samples;
        EXPECT_EQ(c.clip->name, c.name);
        EXPECT_GE(c.clip->length, c.minSeconds) << c.name;
        EXPECT_LE(c.clip->length, c.maxSeconds) << c.name;
        // The stated length must agree with the number of samples.
        EXPECT_FLOAT_EQ(c.clip->length, static_cast<float>(s.size()) / RATE) << c.name;
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << c.name;
        // Loud enough to hear, quiet enough for a few to overlap.
        EXPECT_GT(Peak(s), 0.1f) << c.name;
        EXPECT_LT(Peak(s), 0.6f) << c.name;
        if (!c.loops) {
            // A one-shot starts and ends at rest, so it never clicks.
            EXPECT_LT(std::fabs(s.front()), 0.01f) << c.name;
            EXPECT_LT(std::fabs(s.back()), 0.01f) << c.name;
            // The last hundredth of a second must already be quiet, not just the very last sample,
            // which could be a chance zero crossing.
            EXPECT_LT(Peak(s, s.size() - RATE / 100), 0.05f) << c.name << " is cut off while still sounding";
        }
    }
}

TEST(PorridgeSounds, MusicLoopsJoinWithoutAClickOrAGap) {
    const PorridgeSounds& sounds = GetPorridgeSounds();
    const auto& voter = Game::Content::GetVoterSounds();
    for (const Engine::AudioClipRef& clip :
         {sounds.mainGameMusic, sounds.introOrEndMusic, voter.playMusic, voter.titleMusic}) {
        ASSERT_TRUE(clip);
        EXPECT_GT(Peak(clip->samples), 0.1f) << clip->name;
        EXPECT_LT(Peak(clip->samples), 0.6f) << clip->name;
        const std::vector<float>& s = clip->samples;
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) {
            steps.push_back(std::fabs(s[i] - s[i - 1]));
        }
        // Puts the step that 99.9% of the others don't exceed at its sorted place, without sorting
        // the rest: with 1,000,000 steps, index 999,000. Taking the largest step instead would let
        // one click inside the music excuse a click at the join.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        float ordinaryStep = steps[steps.size() * 999 / 1000];
        // The step from the last sample back to the first is one any neighbouring pair could make.
        EXPECT_LE(std::fabs(s.front() - s.back()), ordinaryStep) << clip->name;
        // No fade-out or silence at either end: the music carries on through the join.
        size_t tenth = RATE / 10;
        // A tenth of a second at each end is compared with the whole clip, so the check doesn't
        // depend on how loud the music is.
        double head = Rms(s, 0, tenth);
        double tail = Rms(s, s.size() - tenth, s.size());
        double whole = Rms(s, 0, s.size());
        EXPECT_GT(head, whole * 0.3) << clip->name;
        EXPECT_GT(tail, whole * 0.3) << clip->name;
    }
}

// A play loop heard over and over in a round must not be one short phrase repeated: its first section
// and the next one of the same length differ.
TEST(PorridgeSounds, PlayLoopsAreLongAndVaried) {
    const struct {
        Engine::AudioClipRef clip;
        // About 13.33 s for the first clip and 12.63 s for the second, so two sections need about
        // 26.67 s and 25.26 s.
        float sectionSeconds;
    } cases[] = {{GetPorridgeSounds().mainGameMusic, 32 * 60.0f / 144.0f},
                 {Game::Content::GetVoterSounds().playMusic, 32 * 60.0f / 152.0f}};
    for (const auto& c : cases) {
        const std::vector<float>& s = c.clip->samples;
        EXPECT_GE(c.clip->length, 20.0f) << c.clip->name;
        const size_t section = static_cast<size_t>(c.sectionSeconds * RATE);
        // The loop below reads s[i + section], so both sections must fit.
        ASSERT_GE(s.size(), 2 * section) << c.clip->name;
        double difference = 0.0;
        double first = 0.0;
        for (size_t i = 0; i < section; ++i) {
            difference += static_cast<double>(s[i] - s[i + section]) * (s[i] - s[i + section]);
            first += static_cast<double>(s[i]) * s[i];
        }
        // The difference relative to the first section's own loudness: an exact repeat gives 0,
        // and two unrelated sections of equal loudness give about 1.41.
        EXPECT_GT(std::sqrt(difference / first), 0.5) << c.clip->name << " repeats its first section";
    }
}

TEST(PorridgeSounds, EffectsSoundLikeWhatTheyMean) {
    const PorridgeSounds& sounds = GetPorridgeSounds();
    // A bright blip against a low buzz.
    EXPECT_GT(CrossingsPerSecond(sounds.valid->samples), 4.0 * CrossingsPerSecond(sounds.invalid->samples));
    // "Wah-wah": the second note ends well below the first.
    double first = PitchHz(sounds.wrongBowl->samples, 0.05, 0.3);
    // Each window must lie within one note, as a window across both would mix their pitches.
    double last = PitchHz(sounds.wrongBowl->samples, 0.8, 0.95);
    EXPECT_GT(first, 250.0);
    // If the first note is at 300 Hz, the last must be below 255 Hz.
    EXPECT_LT(last, first * 0.85);
}

} // namespace
