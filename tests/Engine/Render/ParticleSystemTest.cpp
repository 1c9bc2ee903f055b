/*
 * Checks a particle system through a headless scene: particles from a burst spawn, move, shrink
 * and expire, are drawn as commands, and leave the shared random sequence untouched. The fixture
 * puts one system at a known point with fixed limits and no gravity or drag, so motion can be
 * worked out by hand. Tests call Play, step frames of fixed length, then read the particles
 * directly or build a draw list and count its commands by kind.
 */
#include "HeadlessFixture.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Engine::DrawCommand;
using Engine::ParticleSystem;

class ParticleSystemTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Nine frames of 0.05 s pass the longest lifetime of 0.4 s, which the first test relies on
        // to see the burst gone.
        platform.SetFrameTime(0.05f);
        StartScene([this](Engine::Scene& scene) {
            Engine::SceneObject& object = scene.CreateObject("Burst");
            object.GetTransform().SetPosition({1, 2, 0});
            system = &object.AddComponent<ParticleSystem>();
            system->burstCount = 10;
            system->maxParticles = 15;
            system->lifetimeMin = 0.2f;
            system->lifetimeMax = 0.4f;
            system->gravity = {0, 0, 0};
            system->drag = 0.0f;
        });
        AddMainCamera(5.0f);
    }

    // Builds the frame anew on each call, so the count reflects the scene as it is now; the list
    // stays filled for further checks.
    size_t Count(DrawCommand::Kind kind) {
        Engine::FrameBuilder::Build(list);
        return static_cast<size_t>(std::count_if(list.commands.begin(), list.commands.end(),
                                                 [kind](const DrawCommand& c) { return c.kind == kind; }));
    }

    ParticleSystem* system = nullptr;
    Engine::DrawList list;
};

TEST_F(ParticleSystemTest, ABurstStartsAtTheObjectFliesOutAndIsGoneAfterTheLongestLifetime) {
    system->Play();
    ASSERT_EQ(system->ParticleCount(), 10u);
    for (size_t i = 0; i < system->ParticleCount(); ++i) {
        EXPECT_EQ(system->ParticleAt(i).position, (Engine::Vector3{1, 2, 0}));
    }
    system->Play();
    // 10 live particles plus a burst of 10 would make 20; maxParticles holds it at 15.
    EXPECT_EQ(system->ParticleCount(), 15u) << "a second burst is cut short at the cap";
    StepFrames(1);
    const ParticleSystem::Particle& p = system->ParticleAt(0);
    const float speed = p.velocity.Length();
    // With no gravity or drag the velocity stays constant, so one frame carries the particle
    // exactly speed * 0.05 from its start.
    EXPECT_NEAR((p.position - Engine::Vector3{1, 2, 0}).Length(), speed * 0.05f, 1e-4f);
    EXPECT_GE(speed, system->speedMin - 1e-4f);
    EXPECT_LE(speed, system->speedMax + 1e-4f);
    EXPECT_LT(system->CurrentSize(p), p.size);
    StepFrames(8); // 0.45 s in all
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, LiveParticlesAreDrawnUntilTheSystemIsSwitchedOff) {
    EXPECT_EQ(Count(DrawCommand::Kind::FillRect), 1u) << "only the camera's clear";
    system->Play();
    // One rectangle per particle plus the camera's clear: 10 + 1. Without a sprite the particles
    // are plain rectangles.
    EXPECT_EQ(Count(DrawCommand::Kind::FillRect), 11u);
    auto texture = std::make_shared<Engine::Texture>("Dot", 4, 4);
    system->sprite = Engine::Sprite::Whole(texture);
    EXPECT_EQ(Count(DrawCommand::Kind::Sprite), 10u);
    EXPECT_EQ(list.commands.back().texture, texture.get());
    system->Owner().SetActive(false);
    EXPECT_EQ(Count(DrawCommand::Kind::Sprite), 0u);
    system->Owner().SetActive(true);
    EXPECT_FALSE(system->IsAlive()) << "a system switched off comes back empty";
}

TEST_F(ParticleSystemTest, ABurstLeavesTheSharedRandomSequenceAlone) {
    Engine::Random::Seed(5);
    const int32_t first = Engine::Random::Range(0, 1000000);
    // Seeding again rewinds the sequence, so the next draw must equal first unless the burst or
    // its update took a number in between.
    Engine::Random::Seed(5);
    system->Play();
    StepFrames(1);
    EXPECT_EQ(Engine::Random::Range(0, 1000000), first);
}

} // namespace
