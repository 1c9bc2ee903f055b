/*
 * Steps a SpriteClipAnimator frame by frame and checks which sprite its renderer shows. MakeClips
 * supplies six named sprites and a few clips over them, Start puts one animated object in a scene,
 * and Run records the sprite name after each frame. The tests cover timing, switching clips,
 * starting by hand and faulty set-up, where a fault is logged and the animator goes on without a
 * sprite. The last test reads the clips directly, without a scene.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Game/Shared/SpriteAnimationClips.h"
#include "Game/Shared/SpriteClipAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::SpriteAnimationClip;
using Game::SpriteAnimationClips;
using Game::SpriteClipAnimator;

// Six sprites named "s0" to "s5", and clips over them.
std::shared_ptr<SpriteAnimationClips> MakeClips() {
    auto sheet = std::make_shared<Game::SpritesSource>();
    auto texture = std::make_shared<Engine::Texture>("Sheet", 4, 4);
    for (int i = 0; i < 6; ++i) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->name = "s" + std::to_string(i);
        sprite->texture = texture;
        sheet->sprites.push_back(sprite);
    }
    auto clips = std::make_shared<SpriteAnimationClips>();
    clips->source = sheet;
    // Walk and Back show different sprites at every position, 0 to 4 against 5 to 1, so a switch
    // between them is visible wherever it happens. Twice appears two times to test which entry a
    // repeated name picks.
    clips->clips = {
        {"Walk", {0, 1, 2, 3, 4}}, {"Back", {5, 4, 3, 2, 1}}, {"Still", {3}}, {"Twice", {0}}, {"Twice", {5}},
    };
    return clips;
}

class SpriteAnimation : public HeadlessFixture {
protected:
    // A sixteenth of a second is exact in binary, so the frame boundaries fall where the sums say.
    static constexpr float DT = 1.0f / 16.0f;

    void Start(bool looping, std::string clipName = "Walk", bool playOnAwake = true, float duration = 1.0f,
               std::shared_ptr<SpriteAnimationClips> clips = MakeClips()) {
        // The frame time is set before the scene starts, so the first frame already has the right
        // length.
        platform.SetFrameTime(DT);
        StartScene([&](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("Animated");
            renderer = &object.AddComponent<Engine::SpriteRenderer>();
            animator = &object.AddComponent<SpriteClipAnimator>();
            animator->clips = clips;
            animator->spriteRenderer = *renderer;
            animator->duration = duration;
            animator->looping = looping;
            animator->clipName = clipName;
            animator->playOnAwake = playOnAwake;
        });
    }

    // A renderer without a sprite reads as "none", so tests can compare that case like a name.
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : "none"; }

    // The sprite shown after each of the next n frames.
    std::vector<std::string> Run(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            StepFrames(1);
            shown.push_back(Shown());
        }
        return shown;
    }

    Engine::SpriteRenderer* renderer = nullptr;
    SpriteClipAnimator* animator = nullptr;
};

TEST_F(SpriteAnimation, FiveFramesInASecondShowAQuarterEachAndTheLastOnlyWhenThePassEnds) {
    struct Case {
        bool looping;
        std::string afterPass; // shown when the second is over
        std::string next;      // one frame later
        bool playing;
    };
    const Case cases[] = {{false, "s4", "s4", false}, {true, "s0", "s0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looping ? "looping" : "once");
        SetUp();
        Start(c.looping);
        // Five sprites have four steps between them, so a step takes 0.25 seconds, or 4 frames.
        // After frame k the index is k / 4 rounded down: s0 for frames 1 to 3, s1 from 4, s2 from
        // 8 and s3 from 12.
        std::vector<std::string> shown = Run(15);
        const std::vector<std::string> expected = {"s0", "s0", "s0", "s1", "s1", "s1", "s1", "s2",
                                                   "s2", "s2", "s2", "s3", "s3", "s3", "s3"};
        EXPECT_EQ(shown, expected);
        // Frame 16 completes the second. A single pass stops on s4, while a looping one is already
        // back at s0, so s4 is not seen there.
        EXPECT_EQ(Run(1), std::vector<std::string>{c.afterPass});
        EXPECT_EQ(Run(1), std::vector<std::string>{c.next});
        EXPECT_EQ(animator->IsPlaying(), c.playing);
        TearDown();
    }
}

TEST_F(SpriteAnimation, SetClipKeepsThePlaceInTimeAndPlayStartsOverOnTheNextFrame) {
    Start(true);
    Run(9); // 9/16 s: Walk's third frame
    EXPECT_EQ(Shown(), "s2");
    // SetClip leaves the elapsed time alone: at 10/16 of a second the index is still 2, which is
    // s3 in Back.
    animator->SetClip("Back");
    EXPECT_EQ(Run(1), std::vector<std::string>{"s3"}) << "Back's third frame, at 10/16 s";
    animator->SetClip("Walk");
    // Play puts the time back to zero but does not touch the renderer; the sprite changes when the
    // next frame runs.
    animator->Play();
    EXPECT_EQ(Shown(), "s3") << "nothing new is shown until the next frame";
    EXPECT_EQ(Run(1), std::vector<std::string>{"s0"});
}

TEST_F(SpriteAnimation, AOneFrameClipAlwaysShowsItsFrameAndARepeatedNameMeansTheLaterClip) {
    Start(true, "Still");
    // Twenty frames go past the end of the one-second pass, so the single sprite must also survive
    // the loop.
    EXPECT_EQ(Run(20), std::vector<std::string>(20, "s3"));
    animator->SetClip("Twice");
    animator->Play();
    EXPECT_EQ(Run(1), std::vector<std::string>{"s5"});
}

TEST_F(SpriteAnimation, WithoutPlayOnAwakeNothingMovesUntilPlay) {
    Start(false, "Walk", false);
    // The renderer was never given a sprite, so it stays at "none" until the animator runs.
    EXPECT_EQ(Run(3), std::vector<std::string>(3, "none"));
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetClip("Walk");
    animator->Play();
    EXPECT_EQ(Run(1), std::vector<std::string>{"s0"});
}

TEST_F(SpriteAnimation, AnUnknownClipIsLoggedByNameAndShowsNothing) {
    LogCapture log;
    Start(true, "Run");
    // The logged message is the clip name alone. The current clip then has length 0, and stepping
    // on must neither fail nor show a sprite.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{"Run"});
    EXPECT_EQ(animator->CurrentClip().Length(), 0);
    EXPECT_EQ(Run(20), std::vector<std::string>(20, "none"));
    animator->SetClip("");
    // Counted by kind, so the earlier message about Run does not add to it.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
}

TEST_F(SpriteAnimation, SetUpFaultsAreLoggedAndTheAnimatorCarriesOn) {
    LogCapture log;
    // A duration of zero is reported once at the start; the three frames after it only have to run
    // without a crash.
    Start(true, "Walk", true, 0.0f);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    Run(3);
    TearDown();
    // Clearing the log keeps the first scene's assertion out of the count for the second.
    log.Clear();
    SetUp();
    // There is no clip set at all here, so SetClip and Play have nothing to look in and must leave
    // the renderer empty.
    Start(true, "Walk", false, 1.0f, nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    animator->SetClip("Walk");
    animator->Play();
    EXPECT_EQ(Run(2), std::vector<std::string>(2, "none"));
}

TEST(SpriteAnimationClipsTest, ClipsReadTheirSpritesAndBadIndicesGiveNone) {
    std::shared_ptr<SpriteAnimationClips> clips = MakeClips();
    const SpriteAnimationClip& back = clips->GetClip("Back");
    EXPECT_EQ(back.Name(), "Back");
    EXPECT_EQ(back.Length(), 5);
    // A position in the clip maps to an index in the source: Back's second entry is 4.
    EXPECT_EQ(back.GetSourceIndex(1), 4);
    EXPECT_EQ(back.GetSprite(*clips->Source(), 0)->name, "s5");
    // The source has indices 0 to 5, so 6 is just past the end and -1 just before the start; both
    // give null.
    const SpriteAnimationClip bad{"Bad", {6, -1}};
    EXPECT_EQ(bad.GetSprite(*clips->Source(), 0), nullptr);
    EXPECT_EQ(bad.GetSprite(*clips->Source(), 1), nullptr);
}

} // namespace
