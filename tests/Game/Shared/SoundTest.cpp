/*
 * Runs the sound effect manager, the music handler and the pooled sound player in a headless scene
 * and checks which clips start and when players go away. Effects and music are driven through
 * static signals, and AudioMixer's history and active voice count show the result. The player
 * tests call Play directly and watch the object's active state and its state machine. A frame
 * lasts 0.1 seconds, so clip lengths translate into a number of frames to step.
 */
#include "HeadlessFixture.h"

#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Common.Components/SoundEffectPlayer.h"
#include "Common.Components/Time/TimeReferencePool.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Game/Porridge/BackgroundMusicHandler.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/SoundEffectManager.h"
#include "Swarm/SwarmItem.h"

#include <gtest/gtest.h>

namespace {

// Makes a clip of constant samples; its length decides the timing, and its name is how the history
// tells clips apart.
Engine::AudioClipRef Tone(const char* name, float seconds) {
    return Engine::AudioClip::FromSamples(
        name, std::vector<float>(static_cast<size_t>(seconds * Engine::AudioClip::SAMPLE_RATE), 0.1f));
}

class SoundTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        platform.SetFrameTime(0.1f);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        // The signals and the time reference pool are static and outlive the scene, so what one
        // test leaves in them would reach the next.
        Game::CommonSignals::ResetStatic();
        Game::LugawSignals::ResetStatic();
        Common::Time::TimeReferencePool::GetInstance().Reset();
    }
    // Lists clips in the order they were started, including those that have since stopped.
    static std::vector<std::string> Started() {
        std::vector<std::string> names;
        for (const auto& s : Engine::AudioMixer::History()) {
            names.push_back(s.clipName);
        }
        return names;
    }
};

TEST_F(SoundTest, RequestsInOneFrameOverlapAndALaterEntryOfAnIdWins) {
    StartScene([](Engine::Scene& scene) {
        Engine::SceneObject& object = scene.CreateObject("Sounds");
        object.AddComponent<Engine::AudioSource>();
        auto& manager = object.AddComponent<Game::SoundEffectManager>();
        manager.soundEffects = {{"Valid", Tone("First", 1), 1},
                                {"Refill", Tone("Refill", 1), 1},
                                {"Valid", Tone("Second", 1), 0.5f}};
    });
    Game::CommonSignals::PLAY_SOUND_EFFECT.Dispatch(Game::PlaySoundEffect("Valid"));
    Game::CommonSignals::PLAY_SOUND_EFFECT.Dispatch(Game::PlaySoundEffect("Refill"));
    EXPECT_EQ(Started(), (std::vector<std::string>{"Second", "Refill"}));
    // Both clips still sound, so the second request did not cut off the first.
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 2u);
    // An id without an entry throws instead of being silently ignored.
    EXPECT_THROW(Game::CommonSignals::PLAY_SOUND_EFFECT.Dispatch(Game::PlaySoundEffect("Nope")),
                 Common::FrameworkError);
}

TEST_F(SoundTest, MusicRestartsOnResetAndSwitchesAtTheEnd) {
    StartScene([](Engine::Scene& scene) {
        Engine::SceneObject& object = scene.CreateObject("Music");
        object.AddComponent<Engine::AudioSource>().loop = true;
        auto& music = object.AddComponent<Game::BackgroundMusicHandler>();
        music.mainGameClip = Tone("Main", 5);
        music.introOrEndClip = Tone("End", 5);
    });
    Game::LugawSignals::RESET_GAME.Dispatch();
    // Playback moves on by 0.3 seconds, so that a time of zero after the next reset can only come
    // from a restart.
    StepFrames(3);
    Game::LugawSignals::RESET_GAME.Dispatch();
    Engine::AudioSource* source = Engine::FindActiveObject("Music")->GetComponent<Engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f); // started again from the beginning
    Game::LugawSignals::GAME_ENDED.Dispatch();
    EXPECT_EQ(Started(), (std::vector<std::string>{"Main", "Main", "End"}));
    // Three starts but one voice: restarting or switching the music stops what was playing.
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 1u);
}

// Players come from a pool so that a default player can return itself to it.
class SoundEffectPlayerTest : public SoundTest {
protected:
    // The pool's prefab entry holds a plain pointer to this template, so the fixture keeps it
    // alive while the pool is in use.
    std::unique_ptr<Engine::ObjectTemplate> playerTemplate;
    // Belongs to the scene and is null until MakePlayer has run.
    Common::SelfManagingSwarmItemManager* pool = nullptr;

    Common::SoundEffectPlayer& MakePlayer(Common::SoundEffectPlayer::PlayerType type,
                                          std::string timeReference) {
        // The settings are captured by value because the template keeps this function and runs it
        // when an object is made, which may be after the arguments are gone.
        playerTemplate = std::make_unique<Engine::ObjectTemplate>("Player", [=](Engine::SceneObject& root) {
            root.AddComponent<Engine::AudioSource>();
            root.AddComponent<SwarmItem>();
            auto& player = root.AddComponent<Common::SoundEffectPlayer>();
            player.playerType = type;
            player.timeReferenceName = timeReference;
        });
        StartScene([this](Engine::Scene& scene) {
            pool = &scene.CreateObject("Pool").AddComponent<Common::SelfManagingSwarmItemManager>();
            PrefabItem item;
            item.prefab = playerTemplate.get();
            pool->itemPrefabs.push_back(item);
        });
        // Taking the item from the pool, instead of creating it directly, gives the player a pool
        // to return to.
        SwarmItem* item = pool->ActivateItem(0, false);
        return *item->Owner().GetComponent<Common::SoundEffectPlayer>();
    }
};

TEST_F(SoundEffectPlayerTest, DefaultPlayerReturnsToItsPoolWhenTheClipAndATenthHavePassed) {
    // At scale 1 a frame adds 0.1 seconds, so 0.5 seconds take 5 frames. At scale 0.5 it adds
    // 0.05, so they take 10.
    const struct {
        float timeScale;
        int framesToReturn; // 0.1 s frames until clip length (0.4 s) + 0.1 s of scaled time have passed
    } cases[] = {{1.0f, 5}, {0.5f, 10}};
    for (const auto& c : cases) {
        SetUp();
        Common::Time::TimeReferencePool::GetInstance().Add("Sfx")->SetTimeScale(c.timeScale);
        Common::SoundEffectPlayer& player = MakePlayer(Common::SoundEffectPlayer::PlayerType::Default, "Sfx");
        // A weak handle, since the object is still looked at after the player has given itself up.
        Engine::Weak<Engine::SceneObject> object(player.Owner());
        player.Play(Tone("Pop", 0.4f), {1, 2, 0});
        EXPECT_EQ(object->GetTransform().Position(), Engine::Vector3(1, 2, 0));
        // One frame short of the end the player must still be active, which pins the return to the
        // exact frame.
        StepFrames(c.framesToReturn - 1);
        EXPECT_TRUE(object->ActiveSelf()) << c.timeScale;
        StepFrames(1);
        EXPECT_FALSE(object->ActiveSelf()) << c.timeScale;
        EXPECT_EQ(pool->GetInactiveCount(0), 1) << c.timeScale;
        TearDown();
    }
}

TEST_F(SoundEffectPlayerTest, AmbientPlayerStaysUntilKilledAndPlayRestarts) {
    Common::SoundEffectPlayer& player = MakePlayer(Common::SoundEffectPlayer::PlayerType::Ambient, "");
    player.Play(Tone("Wind", 0.2f));
    StepFrames(2);
    player.Play(Tone("Wind", 0.2f)); // restarts the clip and the wait
    // One second is far more than the 0.2 second clip and the extra tenth, so a default player
    // would have gone back by now.
    StepFrames(10);
    EXPECT_TRUE(player.Owner().ActiveSelf());
    // The state machine has reached its last state, yet the object stays active until KillPlayer
    // is called, which also leaves the machine without a current state.
    EXPECT_EQ(player.GetFsm()->GetCurrentState()->GetName(), "Killed");
    player.KillPlayer();
    EXPECT_FALSE(player.Owner().ActiveSelf());
    EXPECT_EQ(player.GetFsm()->GetCurrentState(), nullptr);
}

} // namespace
