/*
 * Simulates bursts of particles on the CPU and turns the living ones into draw commands. Play adds
 * particles at the object's position, OnFrame ages and moves them and drops the expired, and
 * AddDrawCommands walks the enabled systems by sorting order and projects each particle through
 * the camera. Particles live in world space, so moving the object later does not carry them along.
 * Randomness comes from a state of the system's own, seeded in OnCreated, which must run before
 * Play.
 */
#include "Engine/Render/ParticleSystem.h"

#include "Engine/Core/HandleRegistry.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

using EnabledSystems = HandleRegistry<ParticleSystem, Subsystem::ParticleSystems>;

constexpr float PI = 3.14159265358979f;

} // namespace

void ParticleSystem::OnCreated() {
    particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    // Xorshift maps zero to zero for good, so a zero seed is replaced by 1.
    state = seed ? seed : 1u;
}

void ParticleSystem::OnEnabled() {
    EnabledSystems::Add(*this);
}

void ParticleSystem::OnDisabled() {
    EnabledSystems::Remove(*this);
    // Living particles do not survive disabling; enabling again starts empty.
    particles.clear();
}

float ParticleSystem::NextRandom() {
    // xorshift32: small, fast and ours, so the shared generator is left alone.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    const Vector3 origin = GetTransform().Position();
    const size_t room = static_cast<size_t>(std::max(maxParticles, 0));
    // The burst stops at the cap: with maxParticles at 100 and 90 alive, a burst of 30 adds 10.
    // Each pass draws its random numbers in a fixed order, so adding or moving a draw changes what
    // a given seed produces.
    for (int32_t i = 0; i < burstCount && particles.size() < room; ++i) {
        Particle p;
        float angle = NextRandom() * 2.0f * PI;
        float speed = Between(speedMin, speedMax);
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
        // Keeps the lifetime positive even when the range reaches zero or below.
        p.lifetime = std::max(Between(lifetimeMin, lifetimeMax), 1e-3f);
        p.size = Between(sizeMin, sizeMax);
        p.rotation = NextRandom() * 360.0f;
        p.spin = Between(spinMin, spinMax);
        if (!colors.empty()) {
            // With 3 colors, a draw of 0.5 gives 1.5 and picks index 1. The upper bound guards
            // against the product rounding up to the size.
            size_t pick = std::min(static_cast<size_t>(NextRandom() * static_cast<float>(colors.size())),
                                   colors.size() - 1);
            p.color = colors[pick];
        }
        particles.push_back(p);
    }
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    float t = std::clamp(particle.Share(), 0.0f, 1.0f);
    // Goes linearly from size to size * endSizeFactor: size 2 with a factor of 0.5 is 1.5 at half
    // life.
    return particle.size * (1.0f + (endSizeFactor - 1.0f) * t);
}

void ParticleSystem::OnFrame() {
    const float dt = Time::DeltaTime();
    // With a drag of 2, a 0.1 s frame keeps 0.8 of the velocity. A 1 s frame would give -1 and
    // reverse the motion, so it is held at 0.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity is updated before position, so this frame's gravity and drag already affect the
        // move.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

size_t ParticleSystem::EnabledCount() {
    return EnabledSystems::Count();
}

ParticleSystem& ParticleSystem::EnabledAt(size_t index) {
    return EnabledSystems::At(index);
}

void ParticleSystem::AddDrawCommands(DrawList& list, const Camera& camera) {
    // A shared buffer that may hold entries from an earlier use, hence the clear.
    std::vector<ParticleSystem*>& sortScratch = EnabledSystems::Scratch();
    sortScratch.clear();
    for (const Weak<ParticleSystem>& handle : EnabledSystems::Items()) {
        if (ParticleSystem* system = handle.Get(); system && system->IsAlive()) {
            sortScratch.push_back(system);
        }
    }
    // By order, and otherwise as enabled: an insertion sort, since std::stable_sort would take a buffer
    // from the heap every frame.
    for (size_t i = 1; i < sortScratch.size(); ++i) {
        ParticleSystem* system = sortScratch[i];
        size_t j = i;
        // The strict comparison stops at an equal order, which keeps such systems in the order
        // they were enabled.
        for (; j > 0 && system->sortingOrder < sortScratch[j - 1]->sortingOrder; --j) {
            sortScratch[j] = sortScratch[j - 1];
        }
        sortScratch[j] = system;
    }
    const Rect picture = camera.PixelRect();
    for (const ParticleSystem* system : sortScratch) {
        // A sprite without a texture counts as none; its particles then keep the command's default
        // kind and are not rotated.
        const Sprite* sprite = system->sprite && system->sprite->texture ? system->sprite.get() : nullptr;
        for (const Particle& p : system->particles) {
            float half = system->CurrentSize(p) * 0.5f;
            Vector3 a = camera.WorldToScreenPoint({p.position.x - half, p.position.y - half, p.position.z});
            Vector3 b = camera.WorldToScreenPoint({p.position.x + half, p.position.y + half, p.position.z});
            // The projected corners may come out swapped on an axis, so the rectangle is built
            // from the smaller one and absolute sizes.
            Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            if (a.z < 0.0f || !screen.Overlaps(picture)) {
                continue;
            }
            DrawCommand c;
            c.screenRect = screen;
            c.color = p.color;
            // Fades out over the second half of its life.
            c.color.a *= std::clamp(2.0f * (1.0f - p.Share()), 0.0f, 1.0f);
            // At a Share() of 0.75 the factor is 0.5; up to 0.5 it stays at 1.
            if (c.color.a <= 0.0f) {
                continue;
            }
            if (sprite) {
                c.kind = DrawCommand::Kind::Sprite;
                c.texture = sprite->texture.get();
                c.sourceRect = sprite->textureRect;
                c.rotationDegrees = std::fmod(p.rotation, 360.0f);
            }
            list.commands.push_back(c);
        }
    }
}

} // namespace Engine
