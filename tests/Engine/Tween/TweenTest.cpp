/*
 * Checks easing curves on their own and then scale tweens in a headless scene with fixed frames of
 * 0.025 s. The fixture puts a Probe on the target object; tests start tweens, step frames, and
 * compare the scale and the number of completions with values worked out by hand. A new tween
 * moves from the frame after the one it was started in, and the expected numbers build on that.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tween.h"

#include <gtest/gtest.h>

namespace {

using Engine::Ease;
using Engine::Tween;
using Engine::TweenCompletion;
using Engine::Vector3;

TEST(Ease, EveryCurveRunsFromZeroToOneWithItsOwnMiddle) {
    struct Case {
        Ease ease;
        // The curve's value at 0.5: InQuad gives 0.5 x 0.5 = 0.25, OutQuad mirrors it to 0.75, and
        // the InOut curves meet in the middle.
        float middle;
    };
    const Case cases[] = {{Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},
                          {Ease::InOutQuad, 0.5f}, {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f},
                          {Ease::InOutCubic, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Engine::EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Engine::EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(Engine::EaseValue(c.ease, 0.5f), c.middle);
        // Input outside 0 to 1 is held at the nearer end.
        EXPECT_FLOAT_EQ(Engine::EaseValue(c.ease, -3.0f), 0.0f);
        EXPECT_FLOAT_EQ(Engine::EaseValue(c.ease, 7.0f), 1.0f);
    }
    // 0.3 cubed; a second point, since curves of different shape can share a middle.
    EXPECT_FLOAT_EQ(Engine::EaseValue(Ease::InCubic, 0.3f), 0.027f);
}

// Counts completions; on request starts a tween in its first frame step.
class Probe : public Engine::Component {
public:
    int completions = 0;
    bool startInFirstFrame = false;
    Engine::Weak<Engine::SceneObject> target;

    void Done() { ++completions; }
    // Starts a tween from inside another one's completion, while the tweens are being advanced.
    void ShrinkBack() {
        ++completions;
        Tween::ScaleTo(*target, {1, 1, 1}, 0.05f, Ease::Linear);
    }

protected:
    void OnFrame() override {
        if (startInFirstFrame) {
            // Cleared first, so that later frames do not start the tween again.
            startInFirstFrame = false;
            Tween::ScaleTo(*target, {3, 3, 3}, 0.1f, Ease::Linear);
        }
    }
};

class TweenTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // A tween of 0.1 s therefore takes four frames.
        platform.SetFrameTime(0.025f);
        StartScene([this](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("Target");
            target = &object;
            probe = &object.AddComponent<Probe>();
            probe->target = object;
        });
    }

    float ScaleX() const { return target->GetTransform().LocalScale().x; }

    Engine::SceneObject* target = nullptr;
    Probe* probe = nullptr;
};

TEST_F(TweenTest, FollowsItsCurveAndLandsExactlyOnTheTargetThenCompletesOnce) {
    Engine::TweenId id =
        Tween::ScaleTo(*target, {2, 3, 1}, 0.1f, Ease::Linear, TweenCompletion::Bind<&Probe::Done>(*probe));
    EXPECT_TRUE(Tween::IsRunning(id));
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "nothing moves before the next frame";
    // From 1 to 2 in four frames is 0.25 per frame.
    const float expected[] = {1.25f, 1.5f, 1.75f};
    for (float x : expected) {
        StepFrames(1);
        EXPECT_NEAR(ScaleX(), x, 1e-5f);
        EXPECT_EQ(probe->completions, 0);
    }
    StepFrames(1);
    // Compared exactly: the last frame must set the target itself, without a rounding error left
    // from the curve.
    EXPECT_EQ(target->GetTransform().LocalScale(), (Vector3{2, 3, 1}));
    EXPECT_EQ(probe->completions, 1);
    EXPECT_FALSE(Tween::IsRunning(id));
    // More frames show that the completion does not come a second time.
    StepFrames(3);
    EXPECT_EQ(probe->completions, 1);
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenTest, ACompletionCanStartTheNextTweenWhichMovesFromTheFollowingFrame) {
    Tween::ScaleTo(*target, {2, 2, 2}, 0.025f, Ease::InCubic,
                   TweenCompletion::Bind<&Probe::ShrinkBack>(*probe));
    StepFrames(1);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(probe->completions, 1);
    // The first tween has ended, so the one counted here was started by its completion.
    EXPECT_EQ(Tween::RunningCount(), 1u);
    StepFrames(1);
    // Shrinking from 2 to 1 takes 0.05 s, two frames, so this is halfway.
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-5f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

TEST_F(TweenTest, ATweenStartedInAFrameStepMovesFromTheNextFrameWhateverRunsFirst) {
    // The tween runner already exists and comes after the probe in frame order.
    Tween::ScaleTo(*target, {1, 1, 1}, 0.0f);
    StepFrames(1);
    probe->startInFirstFrame = true;
    StepFrames(1);
    // The probe started its tween during this frame, before the runner's turn, and the scale must
    // still not move.
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    StepFrames(1);
    // A quarter of the way from 1 to 3.
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-5f);
}

TEST_F(TweenTest, CancellingOrDestroyingEndsTweensWithoutTheirCompletions) {
    Engine::SceneObject& other = runtime->CreateObject("Other");
    Engine::TweenId first =
        Tween::ScaleTo(*target, {2, 2, 2}, 0.1f, Ease::Linear, TweenCompletion::Bind<&Probe::Done>(*probe));
    Tween::ScaleTo(*target, {4, 4, 4}, 0.1f, Ease::Linear, TweenCompletion::Bind<&Probe::Done>(*probe));
    Tween::ScaleTo(other, {2, 2, 2}, 0.05f, Ease::Linear, TweenCompletion::Bind<&Probe::Done>(*probe));
    StepFrames(1);
    Tween::Cancel(first);
    EXPECT_FALSE(Tween::IsRunning(first));
    // The first tween is already cancelled and the third belongs to the other object, so only the
    // second is left to count.
    EXPECT_EQ(Tween::CancelAll(*target), 1u);
    const float stoppedAt = ScaleX();
    Engine::Destroy(other);
    // Five frames are 0.125 s, longer than any of the tweens would have run.
    StepFrames(5);
    EXPECT_FLOAT_EQ(ScaleX(), stoppedAt);
    EXPECT_EQ(probe->completions, 0);
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenTest, ACompletionWhoseComponentHasGoneIsSkipped) {
    Engine::SceneObject& holder = runtime->CreateObject("Holder");
    Probe& gone = holder.AddComponent<Probe>();
    Tween::ScaleTo(*target, {2, 2, 2}, 0.025f, Ease::Linear, TweenCompletion::Bind<&Probe::Done>(gone));
    // The completion's component goes before the tween ends, while the tweened object stays, so
    // the scale must still arrive at 2.
    Engine::Destroy(holder);
    StepFrames(2);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(Tween::RunningCount(), 0u);
}

} // namespace
