#pragma once

#include "Common.Components/Rendering/MeshMerger.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"

#include <cstdint>
#include <vector>

namespace Game {

// Sways the flags of a merged string of bunting, each a little out of step with its neighbours: the
// merged mesh follows their transforms, so the whole string still draws in one call.
class BuntingSway : public Engine::Component {
public:
    Engine::Weak<Common::MeshMerger> merger;
    std::vector<Engine::Weak<Engine::SceneObject>> flags;
    // Given to the merged renderer once it exists.
    int32_t sortingOrder = 0;
    float amplitudeDegrees = 7.0f;
    float speed = 2.2f;

protected:
    void OnFrame() override;

private:
    float elapsed = 0.0f;
};

// The town square's scenery drawn as meshes over the painted background: a band of clouds on a
// procedural quad and a string of swaying bunting, both behind the crowd. The bunting keeps its place
// through a zoom, as the frame of the picture.
void BuildTownScenery(Engine::Scene& scene, Engine::Camera& camera, int32_t cloudOrder, int32_t buntingOrder);

} // namespace Game
