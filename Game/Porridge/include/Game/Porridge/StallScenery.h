#pragma once

#include "Common.Components/Rendering/CombinedMesh.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"

#include <cstdint>

namespace Game {

// Steam over the porridge pot: one part of the stall's combined mesh whose texture coordinates step
// through the frames of a rising wisp.
class SteamPuffs : public Engine::Component {
public:
    Engine::Weak<Engine::SceneObject> combinedObject;
    Common::CombinedMesh::HandleRef handle;
    int32_t firstCell = 1;
    int32_t frameCount = 3;
    int32_t cellCount = 4;
    float framesPerSecond = 5.0f;

    int32_t Frame() const { return frame; }

protected:
    void OnFrame() override;

private:
    float elapsed = 0.0f;
    int32_t frame = -1;
};

// The stall's scenery drawn as meshes: the tiled floor strip along the bottom and the pot's steam,
// baked into one combined mesh that draws in one call, behind everything a player touches.
void BuildStallScenery(Engine::Scene& scene, int32_t sortingOrder);

// The stall's two posts, their pixels of the background drawn again at the same place over the
// customers, who walk in behind them.
void BuildStallPosts(Engine::Scene& scene, int32_t sortingOrder);

} // namespace Game
