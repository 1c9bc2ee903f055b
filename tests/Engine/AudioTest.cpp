/*
 * Plays generated clips through one AudioSource in a headless scene and checks what the mixer
 * makes of them: levels, looping, limiting, cross-fades and the moment voices end. Time moves in
 * one of two ways: StepFrames runs whole engine frames and the level is read from the platform,
 * while MixFor calls the mixer directly and returns the samples. The mixer is reached through
 * static calls and keeps its voices between them, so consecutive calls continue the same sound and
 * tests that run several cases reset it first.
 */
#include "HeadlessFixture.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Every sample has the same value, so a mixed sample is simply the sum of level times gain over
// the voices, and volumes can be read straight off the output.
Engine::AudioClipRef Tone(const char* name, float seconds, float level) {
    return Engine::AudioClip::FromSamples(
        name, std::vector<float>(static_cast<size_t>(seconds * Engine::AudioClip::SAMPLE_RATE), level));
}

// A real waveform, for the test that judges the shape of the output; a constant tone would show
// its level but no distortion.
Engine::AudioClipRef Sine(const char* name, float seconds, float hz, float level) {
    std::vector<float> samples(static_cast<size_t>(seconds * Engine::AudioClip::SAMPLE_RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = level * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                                      Engine::AudioClip::SAMPLE_RATE);
    }
    return Engine::AudioClip::FromSamples(name, std::move(samples));
}

// The next `seconds` of the mix, left channel.
std::vector<float> MixFor(float seconds) {
    const int frames = static_cast<int>(seconds * Engine::AudioClip::SAMPLE_RATE);
    // Two floats per frame, left and right interleaved, which is why the left channel sits at the
    // even indexes.
    std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
    // Mixing also moves the voices on, so the next call starts where this one ended.
    Engine::AudioMixer::Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = stereo[2 * i];
    }
    return left;
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

// Needs at least one sample, as it divides by their number. The sum is kept in double so that
// adding many small squares to a large total loses little.
float Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class AudioTest : public HeadlessFixture {
protected:
    // Points at a component that belongs to the scene; the fixture does not own it.
    Engine::AudioSource* source = nullptr;
    void SetUp() override {
        // The base class goes first, since the lines after it use the platform and start a scene.
        HeadlessFixture::SetUp();
        // Makes a frame a tenth of a second, so the clip lengths below can be read in frames: 0.15
        // s ends half way through the second one.
        platform.SetFrameTime(0.1f);
        StartScene([this](Engine::Scene& scene) {
            source = &scene.CreateObject("Speaker").AddComponent<Engine::AudioSource>();
        });
    }
};

TEST_F(AudioTest, OneShotsOverlapAndMixAtTheirVolumes) {
    source->volume = 0.5f;
    source->PlayOneShot(Tone("A", 0.15f, 0.4f));
    source->PlayOneShot(Tone("B", 0.5f, 0.4f), 0.5f);
    StepFrames(1);
    // A plays at 0.4 * 0.5 = 0.2 and B, whose own volume multiplies that of the source, at 0.4 *
    // 0.5 * 0.5 = 0.1, which makes 0.3.
    EXPECT_NEAR(platform.LastPeak(), 0.4f * 0.5f + 0.4f * 0.25f, 1e-5f);
    StepFrames(1); // A runs out part way through this frame
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 1u);
    // The history lists started sounds in order and keeps A after its voice has ended.
    ASSERT_EQ(Engine::AudioMixer::History().size(), 2u);
    EXPECT_EQ(Engine::AudioMixer::History()[1].clipName, "B");
    EXPECT_TRUE(Engine::AudioMixer::History()[1].oneShot);
}

TEST_F(AudioTest, PlayReplacesTheMainClipLoopsAndStopsWhenDisabled) {
    source->clip = Tone("Music", 0.25f, 0.3f);
    source->loop = true;
    source->Play();
    // A second Play replaces the first voice instead of adding one, which the count of 1 below
    // confirms.
    source->Play();
    StepFrames(5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 1u);
    EXPECT_NEAR(source->PlaybackTime(), 0.0f, 1e-3f); // 0.5 s played of a 0.25 s loop
    Engine::AudioMixer::SetMuted(true);
    StepFrames(1);
    // Compared exactly: muted output is true zero, not merely quiet.
    EXPECT_EQ(platform.LastPeak(), 0.0f);
    Engine::AudioMixer::SetMuted(false);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AClipThatDoesNotLoopEnds) {
    source->clip = Tone("Jingle", 0.15f, 0.3f);
    source->Play();
    // After one frame 0.05 s of the clip is left; the next frame runs past its end.
    StepFrames(1);
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ManyLoudOneShotsAreLimitedBelowFullScaleWithoutBeingSquaredOff) {
    // Each one-shot alone is nearly full scale; together they add up in phase to about 20 times that.
    const struct {
        const char* what;
        int shots;
        float secondsApart; // 0: all at once; else one more per frame, as fast taps start them
    } cases[] = {{"at once", 24, 0.0f}, {"tapped fast", 24, 1.0f / 60.0f}};
    for (const auto& c : cases) {
        // Drops the voices of the previous case, whose two-second clips would otherwise still be
        // sounding.
        Engine::AudioMixer::Reset();
        float peak = 0.0f;
        std::vector<float> last;
        for (int i = 0; i < c.shots; ++i) {
            source->PlayOneShot(Sine("Loud", 2.0f, 500.0f, 0.9f));
            // Without a gap, all shots are started before the mixer runs for the first time.
            if (c.secondsApart > 0.0f) {
                // The stretches between taps count towards the peak too, so an overshoot while
                // voices are still being added is caught.
                peak = std::max(peak, Peak(MixFor(c.secondsApart)));
            }
        }
        for (int i = 0; i < 3; ++i) {
            // Only the last of the three stretches is kept for the check of the wave's shape; the
            // peak covers them all.
            last = MixFor(0.1f);
            peak = std::max(peak, Peak(last));
        }
        EXPECT_LT(peak, 0.95f) << c.what;
        EXPECT_GT(peak, 0.8f) << c.what << ": limited, not silenced";
        // A sine keeps its shape when its gain is turned down (peak / RMS = 1.41); a clipped one
        // turns square (1.0).
        EXPECT_GT(Peak(last) / Rms(last), 1.38f) << c.what;
    }
}

TEST_F(AudioTest, QuietSoundsPassTheLimiterUnchanged) {
    source->PlayOneShot(Tone("Soft", 0.5f, 0.5f));
    source->PlayOneShot(Tone("Soft", 0.5f, 0.3f));
    const std::vector<float> mixed = MixFor(0.2f);
    // 0.5 + 0.3 = 0.8 must hold from the very first sample, so neither a gain change nor a fade-in
    // is tolerated.
    EXPECT_TRUE(std::all_of(mixed.begin(), mixed.end(), [](float v) { return std::fabs(v - 0.8f) < 1e-6f; }));
}

TEST_F(AudioTest, PlayCrossFadesFromTheOldClipToTheNewOneFromItsStart) {
    source->crossFadeSeconds = 0.5f;
    source->loop = true;
    source->clip = Tone("Old", 1.0f, 0.2f);
    source->Play(); // nothing to fade from: starts at full level
    EXPECT_NEAR(MixFor(0.1f).front(), 0.2f, 1e-6f);
    source->clip = Tone("New", 1.0f, 0.4f);
    source->Play();
    EXPECT_NEAR(source->PlaybackTime(), 0.0f, 1e-6f);
    // Covers exactly the length of the fade. Half way, equal power gives 0.6 * 0.707 = 0.424,
    // where a linear fade would give 0.3.
    const std::vector<float> fade = MixFor(0.5f);
    EXPECT_NEAR(fade.front(), 0.2f, 1e-3f) << "no cut: the old clip is still at full level";
    // Equal power half way: both at cos 45 degrees.
    EXPECT_NEAR(fade[fade.size() / 2], (0.2f + 0.4f) * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(fade.back(), 0.4f, 1e-3f);
    EXPECT_NEAR(MixFor(0.1f).front(), 0.4f, 1e-6f);
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 1u) << "the old clip has ended";
    // Counted from the second Play: 0.5 s of fade and 0.1 s after it.
    EXPECT_NEAR(source->PlaybackTime(), 0.6f, 1e-3f);
    source->Stop();
    // Stop has no fade of its own, even with a cross-fade time set.
    EXPECT_EQ(Peak(MixFor(0.1f)), 0.0f);
}

// Where nothing listens the mixer only moves its voices on: they must start, wrap, fade and end at the same
// sample as when they are mixed, over steps of any length.
TEST_F(AudioTest, AdvancingMovesVoicesOnExactlyAsMixing) {
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the source as an
        // argument.
        void (*start)(Engine::AudioSource&);
    } cases[] = {
        {"one-shots of different lengths",
         [](Engine::AudioSource& s) {
             s.PlayOneShot(Tone("Short", 0.05f, 0.2f));
             s.PlayOneShot(Tone("Long", 0.3f, 0.2f));
         }},
        {"a loop that wraps inside a step",
         [](Engine::AudioSource& s) {
             s.loop = true;
             s.clip = Tone("Loop", 0.07f, 0.2f);
             s.Play();
         }},
        {"a cross-fade from one loop to another",
         [](Engine::AudioSource& s) {
             s.loop = true;
             s.crossFadeSeconds = 0.2f;
             s.clip = Tone("Old", 0.5f, 0.2f);
             s.Play();
             // Puts the old loop part way through its clip before the fade begins. Both runs use
             // Advance here and so start from the same state.
             Engine::AudioMixer::Advance(1000);
             s.clip = Tone("New", 0.4f, 0.2f);
             s.Play();
         }},
        {"a clip without samples, only a length",
         [](Engine::AudioSource& s) {
             // With no samples to run out of, the end of this voice can only come from the length.
             auto silent = std::make_shared<Engine::AudioClip>();
             silent->length = 0.1f;
             s.PlayOneShot(silent);
         }},
    };
    // Mixes an empty step, a single frame, odd sizes and long stretches, so that ends and wraps
    // fall inside steps as well as between them.
    const int steps[] = {0, 1, 997, 4801, 2400, 24000, 333, 48000};
    for (const auto& c : cases) {
        // Index 0 holds what was seen when advancing, index 1 when mixing; the times are compared
        // without tolerance.
        std::vector<std::pair<size_t, float>> seen[2];
        for (int mixing = 0; mixing < 2; ++mixing) {
            Engine::AudioMixer::Reset();
            // The cases change these settings on the shared source, so each run puts them back
            // before its own start.
            source->loop = false;
            source->crossFadeSeconds = 0.0f;
            c.start(*source);
            for (int frames : steps) {
                if (mixing == 1) {
                    // The two extra floats keep the buffer from being empty when the step is 0
                    // frames.
                    std::vector<float> out(static_cast<size_t>(frames) * 2 + 2, 0.0f);
                    Engine::AudioMixer::Mix(out.data(), frames);
                } else {
                    Engine::AudioMixer::Advance(frames);
                }
                seen[mixing].emplace_back(Engine::AudioMixer::ActiveVoiceCount(), source->PlaybackTime());
            }
        }
        EXPECT_EQ(seen[0], seen[1]) << c.what;
    }
}

} // namespace
