/*
 * Plays a clip in a headless scene with a fixed frame time and checks the animated position after
 * given numbers of frames. A separate test works out the world rectangle of a sprite from its
 * texture size, pivot and object transform.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Engine/Render/Animation.h"
#include "Engine/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

class AnimationTest : public HeadlessFixture {
protected:
    Engine::Animation* animation = nullptr;
    Engine::SceneObject* panel = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        // Four frames make up the one-second clip, so every expected position can be worked out by
        // hand.
        platform.SetFrameTime(0.25f);
        StartScene([this](Engine::Scene& scene) {
            Engine::SceneObject& root = scene.CreateObject("EndScreen");
            animation = &root.AddComponent<Engine::Animation>();
            Engine::SceneObject& child = scene.CreateObject("Panel");
            // The track addresses its target as "Panel", a child of the object that carries the
            // Animation.
            child.GetTransform().SetParent(&root.GetTransform(), false);
            panel = &child;
            auto slideIn = std::make_shared<Engine::AnimationClip>();
            slideIn->name = "SlideIn";
            slideIn->length = 1.0f;
            slideIn->tracks.push_back(
                {"Panel", &Engine::AnimationClip::LocalPositionY, {{0.0f, -10.0f}, {1.0f, 0.0f}}});
            animation->AddClip(slideIn);
        });
    }
};

TEST_F(AnimationTest, PlayShowsFirstPoseAtOnceThenInterpolatesAndHoldsTheLastPose) {
    ASSERT_TRUE(animation->Play("SlideIn"));
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, -10.0f);
    StepFrames(1); // the first frame runs first-frame steps; clips advance from the per-frame step on
    // A quarter of the way from -10 to 0 is -7.5; two more frames reach 0.75 s and -2.5.
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, -7.5f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, -2.5f);
    // Runs to 1.5 s, past the end of the clip, to show that the last key is held.
    StepFrames(3);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, UnknownClipIsReportedByName) {
    LogCapture log;
    EXPECT_FALSE(animation->Play("Missing"));
    EXPECT_EQ(
        log.Count(Engine::LogType::Warning, "The animation clip 'Missing' can't be found on 'EndScreen'."),
        1);
}

TEST(SpriteRendererTest, WorldRectFollowsPivotAndScale) {
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform);
    auto texture = std::make_shared<Engine::Texture>("Box", 200, 100);
    Engine::SceneObject& object = runtime.CreateObject("Box");
    object.GetTransform().SetPosition({1, 1, 0});
    object.GetTransform().SetLocalScale({2, 2, 1});
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = Engine::Sprite::Whole(texture, 100.0f, {0.5f, 0.0f});
    // 200 by 100 pixels at 100 per unit is 2 by 1, doubled by the scale to 4 by 2. The pivot sits
    // halfway along the width and at zero height, so x starts at 1 - 0.5 * 4 = -1 and y at 1.
    EXPECT_EQ(renderer.WorldRect(), Engine::Rect(-1, 1, 4, 2));
}

} // namespace
