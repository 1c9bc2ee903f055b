#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/SkinnedMeshRenderer.h"

#include <vector>

namespace Common {

// Merges the meshes of a set of mesh filters, on its first frame, into one skinned mesh whose bones are
// the parts' own transforms: the parts go on moving with their transforms but draw in one call. The
// parts' own renderers are switched off.
class MeshMerger : public Engine::Component {
public:
    // Set by the scene builder, or taken from the first part that has a renderer.
    Engine::MaterialRef material;
    // Set by the scene builder; when empty, the active mesh filters of this object and its descendants.
    std::vector<Engine::Weak<Engine::MeshFilter>> meshFilters;

    // The merged mesh and its renderer, once merged.
    const Engine::MeshRef& MergedMesh() const { return mergedMesh; }
    Engine::SkinnedMeshRenderer* MergedRenderer() const { return mergedRenderer.Get(); }

protected:
    void OnFirstFrame() override;

private:
    Engine::MeshRef mergedMesh;
    Engine::Weak<Engine::SkinnedMeshRenderer> mergedRenderer;
};

} // namespace Common
