#pragma once

#include "CommonCore/SimpleList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Camera.h"
#include "Game/Voter/VoterClipSetPool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Common {
class PrefabManager;
}
namespace Engine {
class Collider;
class SceneObject;
} // namespace Engine

namespace Game {

// Places a fresh crowd of voters at random free spots, one voter a frame. The placement area is
// centred on the world origin: as tall as the reference camera shows (less a margin) and as wide as
// the aspect ratio makes that height.
class VoterGenerator : public Engine::Component {
public:
    static constexpr std::string_view VOTER_PREFAB = "Voter";
    static constexpr int32_t TRIES = 100000;
    static constexpr size_t HIT_BUFFER_SIZE = 100;

    // Settings, set by the scene builder.
    std::shared_ptr<const VoterClipSetPool> clipSetPool;
    Engine::Weak<Common::PrefabManager> pool;
    Engine::Weak<Engine::Camera> referenceCamera;
    int32_t aspectRatioWidth = 9;
    int32_t aspectRatioHeight = 16;
    int32_t count = 20;
    // The size of the voter template's box collider; half its height is the clearance kept around
    // every spot. (A template has no collider until an object is made from it, so the scene gives
    // the size the template builds its collider with.)
    Engine::Vector3 voterColliderSize{1, 1, 1};

    // A routine for the caller to start on its own component: it returns the previous crowd to its
    // pool, then places `count` voters, one a frame, stopping early (with the voter just drawn
    // returned) when no free spot is found. It ends by itself if this generator goes away.
    Engine::Routine Generate();

    Engine::Vector2 Min() const { return min; }
    Engine::Vector2 Max() const { return max; }
    float Radius() const { return radius; }
    // The voters placed in the current game, in order of placement.
    const Common::SimpleList<Engine::Weak<Engine::SceneObject>>& GeneratedVoters() const {
        return generatedVoters;
    }

    // Whether a Generate routine is still placing its crowd.
    bool IsPlacing() const { return placingRoutines > 0; }
    // Whether there is a crowd and every voter of it that is still out is won over (PINK).
    bool AllWonOver() const;

    // A random spot whose clearance meets no collider; false (and the origin) after TRIES tries.
    bool ResolveRandomPosition(Engine::Vector2& position);

protected:
    void OnCreated() override;

private:
    // Counts a Generate routine in while it lives, whether it runs to its end or is stopped.
    class PlacingMark {
    public:
        explicit PlacingMark(Engine::Weak<VoterGenerator> of);
        ~PlacingMark();
        PlacingMark(const PlacingMark&) = delete;
        PlacingMark& operator=(const PlacingMark&) = delete;

    private:
        Engine::Weak<VoterGenerator> generator;
    };

    static Engine::Routine GenerateRoutine(Engine::Weak<VoterGenerator> self);
    void ClearVoters();
    // Draws, places and dresses one voter; false when placement must stop.
    bool PlaceOne();

    Engine::Vector2 min;
    Engine::Vector2 max;
    Common::SimpleList<Engine::Weak<Engine::SceneObject>> generatedVoters{20};
    float radius = 0.5f;
    // Generate routines under way: one that is stopped mid-crowd counts itself out as it goes.
    int32_t placingRoutines = 0;
    // Only the number of hits is used: the buffer is there so that a query allocates nothing.
    std::array<Engine::Collider*, HIT_BUFFER_SIZE> hitResults{};
};

} // namespace Game
