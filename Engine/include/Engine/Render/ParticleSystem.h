#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Sprite.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Camera;
struct DrawList;

// A burst of particles: Play throws burstCount of them out from the object's world position in the
// x-y plane; each flies, slows, falls, shrinks and fades over its lifetime. Particles live in world
// space, so moving the object afterwards does not drag them along. Drawn by the frame builder over
// the world's sprites and under the UI, as tinted copies of its sprite (plain squares without one).
// Disabling it removes its particles, so a pooled effect comes back empty.
//
// Its random numbers come from a generator of its own, so a burst never shifts the game's shared
// random sequence. Its storage is made once, at creation: playing and simulating allocate nothing.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f; // world units at birth
        float rotation = 0.0f;
        float spin = 0.0f; // degrees a second
        Color color{1, 1, 1, 1};

        float Share() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
    };

    // Settings, set by the scene builder.
    int32_t burstCount = 24;
    // The most particles alive at once; a burst beyond it is cut short. Fixed at creation.
    int32_t maxParticles = 64;
    float lifetimeMin = 0.5f;
    float lifetimeMax = 0.9f;
    float speedMin = 1.5f;
    float speedMax = 3.5f;
    float sizeMin = 0.12f;
    float sizeMax = 0.22f;
    // Size at the end of a particle's life, as a share of its size at birth.
    float endSizeFactor = 0.3f;
    Vector3 gravity{0.0f, -4.0f, 0.0f};
    // Share of the speed lost per second.
    float drag = 1.5f;
    float spinMin = -180.0f;
    float spinMax = 180.0f;
    // Each particle takes one of these, chosen at random; alpha fades to 0 over its life.
    std::vector<Color> colors{{1, 1, 1, 1}};
    SpriteRef sprite;
    // Among particle systems, higher orders draw over lower ones.
    int32_t sortingOrder = 0;
    uint32_t seed = 1;

    // Emits a burst; particles of earlier bursts that are still alive go on.
    void Play();
    // Removes every particle at once.
    void Clear() { particles.clear(); }
    bool IsAlive() const { return !particles.empty(); }
    size_t ParticleCount() const { return particles.size(); }
    const Particle& ParticleAt(size_t index) const { return particles[index]; }
    // The particle's size now, between its birth size and endSizeFactor of it.
    float CurrentSize(const Particle& particle) const;

    static size_t EnabledCount();
    static ParticleSystem& EnabledAt(size_t index);
    // Appends the draw commands of every enabled system, as the camera sees them, by sorting order.
    static void AddDrawCommands(DrawList& list, const Camera& camera);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    float NextRandom(); // 0..1
    float Between(float lo, float hi) { return lo + (hi - lo) * NextRandom(); }

    std::vector<Particle> particles;
    uint32_t state = 0;
};

} // namespace Engine
