/*
 * Plays constant-level tones through an AudioSource and steps fixed 0.1 s frames, then reads
 * peaks, voice counts and history to see what was mixed and when each sound ended.
 */
#include "HeadlessFixture.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

namespace {

Engine::AudioClipRef Tone(const char* name, float seconds, float level) {
    // Every sample has the same level, so the expected peak is simply the level times the volumes.
    return Engine::AudioClip::FromSamples(
        name, std::vector<float>(static_cast<size_t>(seconds * Engine::AudioClip::SAMPLE_RATE), level));
}

class AudioTest : public HeadlessFixture {
protected:
    Engine::AudioSource* source = nullptr;
    void SetUp() override {
        HeadlessFixture::SetUp();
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
    // The volume of the source multiplies that of the one-shot: A gives 0.4 * 0.5 = 0.2 and B
    // gives 0.4 * 0.5 * 0.5 = 0.1, together 0.3.
    EXPECT_NEAR(platform.LastPeak(), 0.4f * 0.5f + 0.4f * 0.25f, 1e-5f);
    StepFrames(1); // A runs out part way through this frame
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 1u);
    ASSERT_EQ(Engine::AudioMixer::History().size(), 2u);
    EXPECT_EQ(Engine::AudioMixer::History()[1].clipName, "B");
    EXPECT_TRUE(Engine::AudioMixer::History()[1].oneShot);
}

TEST_F(AudioTest, PlayReplacesTheMainClipLoopsAndStopsWhenDisabled) {
    source->clip = Tone("Music", 0.25f, 0.3f);
    source->loop = true;
    source->Play();
    // The second call must replace the first voice, not add one; the voice count below checks
    // this.
    source->Play();
    StepFrames(5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 1u);
    EXPECT_NEAR(source->PlaybackTime(), 0.0f, 1e-3f); // 0.5 s played of a 0.25 s loop
    Engine::AudioMixer::SetMuted(true);
    StepFrames(1);
    EXPECT_EQ(platform.LastPeak(), 0.0f);
    Engine::AudioMixer::SetMuted(false);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AClipThatDoesNotLoopEnds) {
    // At 0.15 s the clip outlasts the first frame and ends within the second.
    source->clip = Tone("Jingle", 0.15f, 0.3f);
    source->Play();
    StepFrames(1);
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
