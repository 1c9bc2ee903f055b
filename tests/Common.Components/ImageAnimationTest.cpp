/*
 * Checks how ImageAnimation turns elapsed time into the sprite shown by a UiImage. Start builds an
 * animation with sprites f0, f1 and so on; the platform's fixed frame time and the frame rate then
 * decide how many sprites a frame advances.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/ImageAnimation.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/UiImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ImageAnimationTest : public HeadlessFixture {
protected:
    void Start(float fps, bool withImage = true, int spriteCount = 4) {
        StartScene([&](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("Animated");
            image = &object.AddComponent<Engine::UiImage>();
            animation = &object.AddComponent<Common::ImageAnimation>();
            // Without this link the image component still exists, so Shown can confirm that it
            // stays empty.
            if (withImage) {
                animation->image = *image;
            }
            animation->framesPerSecond = fps;
            auto texture = std::make_shared<Engine::Texture>("Frames", 4, 4);
            for (int i = 0; i < spriteCount; ++i) {
                auto sprite = std::make_shared<Engine::Sprite>();
                sprite->name = "f" + std::to_string(i);
                sprite->texture = texture;
                animation->sprites.push_back(sprite);
            }
        });
    }

    std::string Shown() const { return image->sprite ? image->sprite->name : "none"; }

    Engine::UiImage* image = nullptr;
    Common::ImageAnimation* animation = nullptr;
};

TEST_F(ImageAnimationTest, ALongFrameAdvancesSeveralSpritesAndKeepsTheRemainder) {
    platform.SetFrameTime(0.25f);
    Start(15.0f);
    EXPECT_EQ(Shown(), "f0") << "the first sprite shows from creation";
    StepFrames(1);
    // A step lasts 1/15 s, so 0.25 s holds 3.75 steps: three are taken, using 0.2 s, and 0.05 s
    // carries over.
    EXPECT_EQ(Shown(), "f3");
    EXPECT_EQ(animation->CurrentFrameIndex(), 3);
    EXPECT_NEAR(animation->PolledTime(), 0.05f, 1e-5f);
    StepFrames(1); // 0.30 s: four more, wrapping past the last sprite
    EXPECT_EQ(Shown(), "f3");
    EXPECT_NEAR(animation->PolledTime(), 0.3f - 4.0f / 15.0f, 1e-5f);
}

TEST_F(ImageAnimationTest, AFrameOfExactlyOneStepDoesNotAdvance) {
    // 0.125 and 1/8 are exact in binary, so the time equals the step without rounding.
    platform.SetFrameTime(0.125f);
    Start(8.0f);
    StepFrames(1);
    EXPECT_EQ(Shown(), "f0") << "it advances only once more than a step has gone";
    StepFrames(1);
    EXPECT_EQ(Shown(), "f1");
}

TEST_F(ImageAnimationTest, SetUpFaultsAreLoggedAndNeverHangTheFrame) {
    LogCapture log;
    Start(0.0f, false);
    // One assertion for the zero rate and one for the missing image.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 2);
    StepFrames(3);
    EXPECT_EQ(Shown(), "none");
    // Run by hand to give the next faulty setup a fresh fixture within the same test.
    TearDown();
    SetUp();
    Start(-5.0f, true);
    StepFrames(3); // a negative rate would step forever if it were followed
    EXPECT_EQ(Shown(), "f0");
    TearDown();
    SetUp();
    Start(10.0f, true, 0);
    StepFrames(3);
    EXPECT_EQ(Shown(), "none");
}

} // namespace
