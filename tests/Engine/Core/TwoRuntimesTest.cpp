#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Presses : Engine::Component {
    int count = 0;
    void OnPointerPressed() override { ++count; }
};

// One engine: a camera, a pressable box at `boxX` and a speaker, in a scene named after the engine.
struct OneEngine {
    explicit OneEngine(std::string sceneName, float boxX) : name(std::move(sceneName)) {
        runtime.RegisterScene(name, [this, boxX](Engine::Scene& scene) {
            Engine::SceneObject& camera = scene.CreateObject("Camera");
            camera.GetTransform().SetPosition({0, 0, -10});
            camera.AddComponent<Engine::Camera>().isMain = true;
            Engine::SceneObject& box = scene.CreateObject(name + " box");
            box.GetTransform().SetPosition({boxX, 0, 0});
            box.AddComponent<Engine::BoxCollider2D>().size = {2, 2};
            presses = &box.AddComponent<Presses>();
            speaker = &scene.CreateObject("Speaker").AddComponent<Engine::AudioSource>();
        });
        runtime.Start(name);
    }

    Engine::Vector2 ScreenAt(float x) const {
        return Engine::Camera::Main()->WorldToScreenPoint({x, 0, 0}).XY();
    }

    std::string name;
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime{platform};
    Presses* presses = nullptr;
    Engine::AudioSource* speaker = nullptr;
};

std::vector<float> Draws(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Engine::Random::Value());
    }
    return values;
}

// Two engines in one process, stepped in turn: each sees only its own input, clock, random numbers,
// sound, scenes and pointer targets.
TEST(TwoRuntimes, SteppedInTurnNeitherSeesTheOther) {
    std::vector<float> freshDraws;
    {
        Engine::HeadlessPlatform platform;
        Engine::Runtime fresh(platform);
        freshDraws = Draws(4);
    }

    auto a = std::make_unique<OneEngine>("A", -3.0f);
    auto b = std::make_unique<OneEngine>("B", 3.0f);

    // Input and pointer targets: a press in A over where B's box is reaches nothing; one over A's box
    // reaches only A's.
    a->runtime.MakeCurrent();
    const Engine::Vector2 overB = a->ScreenAt(3.0f);
    const Engine::Vector2 overA = a->ScreenAt(-3.0f);
    a->platform.Press(overB);
    a->runtime.Step();
    EXPECT_TRUE(Engine::Input::IsPointerDown());
    EXPECT_EQ(Engine::Physics::EnabledColliderCount(), 1u);
    b->runtime.Step();
    EXPECT_FALSE(Engine::Input::IsPointerDown()) << "B saw A's press";
    a->platform.Release(overB);
    a->platform.Press(overA);
    a->runtime.Step();
    b->runtime.Step();
    EXPECT_EQ(a->presses->count, 1);
    EXPECT_EQ(b->presses->count, 0);

    // Time: A has run three frames, B four.
    a->runtime.Step();
    b->runtime.Step();
    b->runtime.Step();
    EXPECT_EQ(Engine::Time::FrameCount(), 4);
    a->runtime.MakeCurrent();
    EXPECT_EQ(Engine::Time::FrameCount(), 3);

    // Random numbers: A's draws, and its seed, leave B's sequence where a fresh engine's starts.
    Engine::Random::Seed(7);
    const std::vector<float> drawnInA = Draws(4);
    b->runtime.MakeCurrent();
    EXPECT_EQ(Draws(4), freshDraws);
    EXPECT_NE(drawnInA, freshDraws);

    // Sound: what A plays is mixed and listed in A only.
    a->runtime.MakeCurrent();
    a->speaker->PlayOneShot(Engine::AudioClip::FromSamples("A's tone", std::vector<float>(48000, 0.5f)));
    a->runtime.Step();
    b->runtime.Step();
    EXPECT_EQ(Engine::AudioMixer::ActiveVoiceCount(), 0u);
    EXPECT_TRUE(Engine::AudioMixer::History().empty());
    EXPECT_EQ(b->platform.LastPeak(), 0.0f);
    EXPECT_GT(a->platform.LastPeak(), 0.0f);
    a->runtime.MakeCurrent();
    ASSERT_EQ(Engine::AudioMixer::History().size(), 1u);
    EXPECT_EQ(Engine::AudioMixer::History()[0].clipName, "A's tone");

    // Scenes and objects.
    EXPECT_TRUE(a->runtime.FindScene("A"));
    EXPECT_FALSE(a->runtime.FindScene("B"));
    EXPECT_FALSE(Engine::FindActiveObject("B box"));
    b->runtime.MakeCurrent();
    EXPECT_FALSE(Engine::FindActiveObject("A box"));
    EXPECT_TRUE(Engine::FindActiveObject("B box"));

    // Closing A leaves B whole and current.
    a.reset();
    EXPECT_EQ(&Engine::Runtime::Current(), &b->runtime);
    b->runtime.Step();
    EXPECT_EQ(Engine::Physics::EnabledColliderCount(), 1u);
    EXPECT_EQ(Engine::Time::FrameCount(), 6);
}

// A runtime made after another has gone starts from nothing that the first left behind.
TEST(TwoRuntimes, ALaterRuntimeIsACleanSlate) {
    std::vector<float> firstDraws;
    {
        OneEngine first("First", 0.0f);
        first.platform.Press(first.ScreenAt(0.0f));
        first.runtime.Step();
        first.speaker->PlayOneShot(Engine::AudioClip::FromSamples("tone", std::vector<float>(48000, 0.5f)));
        first.runtime.Step();
        firstDraws = Draws(3);
        Engine::AudioMixer::SetMuted(true);
    }
    EXPECT_FALSE(Engine::Runtime::HasCurrent());
    OneEngine second("Second", 0.0f);
    EXPECT_EQ(Engine::Time::FrameCount(), 0);
    EXPECT_FALSE(Engine::Input::IsPointerDown());
    EXPECT_FALSE(Engine::AudioMixer::IsMuted());
    EXPECT_TRUE(Engine::AudioMixer::History().empty());
    EXPECT_EQ(Draws(3), firstDraws);
    EXPECT_EQ(Engine::Physics::EnabledColliderCount(), 1u);
}

} // namespace
