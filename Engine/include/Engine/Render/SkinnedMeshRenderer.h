#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Renderer.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

class Transform;

// Draws a mesh whose vertices follow bones, which are transforms of the scene. Each frame the mesh is
// skinned on the CPU into world space: a vertex goes where its bones' (world matrix x bind pose) put it,
// weighted by its bone weights. The buffers are kept, so skinning a mesh of unchanged size allocates
// nothing. A vertex without weights, or whose weights name no bone, follows this renderer's object; a
// bone whose object has been destroyed keeps its last placement.
class SkinnedMeshRenderer : public Renderer {
public:
    MeshRef sharedMesh;

    const MeshRef& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(MeshRef mesh) { sharedMesh = std::move(mesh); }

    void SetBones(std::span<Transform* const> transforms);
    size_t BoneCount() const { return bones.size(); }
    // nullptr once the bone's object has been destroyed.
    Transform* BoneAt(size_t index) const;

    // Skins the mesh now; the frame does it before drawing.
    void Skin();
    // Vertices in world space, as of the last skinning.
    const std::vector<Vector3>& SkinnedVertices() const { return skinned; }

    bool GetGeometry(Geometry& out) const override;
    void PrepareFrame() override { Skin(); }

private:
    // Bones are held through their objects' weak handles, so a destroyed bone reads as missing.
    std::vector<Weak<SceneObject>> bones;
    std::vector<Matrix4x4> boneMatrices;
    std::vector<Vector3> skinned;
};

} // namespace Engine
