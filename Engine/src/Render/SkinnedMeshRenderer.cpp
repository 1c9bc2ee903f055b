/*
 * Deforms a mesh on the CPU by blending the matrices of its bones. SetBones stores handles to the
 * bone objects, Skin computes world-space positions from their current transforms, and GetGeometry
 * hands out the result. Skin has to run after bones move and before drawing, since GetGeometry
 * only reads what it left behind.
 */
#include "Engine/Render/SkinnedMeshRenderer.h"

#include "Engine/Core/Transform.h"

namespace Engine {

void SkinnedMeshRenderer::SetBones(std::span<Transform* const> transforms) {
    bones.clear();
    for (Transform* t : transforms) {
        // A null transform still takes a slot, so that the bone indices in the mesh's weights keep
        // matching.
        bones.emplace_back(t ? &t->Owner() : nullptr);
    }
    boneMatrices.assign(bones.size(), Matrix4x4::Identity());
}

Transform* SkinnedMeshRenderer::BoneAt(size_t index) const {
    SceneObject* object = index < bones.size() ? bones[index].Get() : nullptr;
    return object ? &object->GetTransform() : nullptr;
}

void SkinnedMeshRenderer::Skin() {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh) {
        skinned.clear();
        return;
    }
    boneMatrices.resize(bones.size(), Matrix4x4::Identity());
    const std::vector<Matrix4x4>& bindPoses = mesh->BindPoses();
    for (size_t j = 0; j < bones.size(); ++j) {
        // A bone whose object is gone keeps the matrix it last had, or identity if it never had
        // one.
        if (const SceneObject* bone = bones[j].Get()) {
            const Matrix4x4 world = bone->GetTransform().LocalToWorldMatrix();
            // The bind pose applies first and takes the vertex into the bone's space; the bone's
            // matrix then takes it to world space.
            boneMatrices[j] = j < bindPoses.size() ? world * bindPoses[j] : world;
        }
    }
    const std::vector<Vector3>& vertices = mesh->Vertices();
    const std::vector<BoneWeight>& weights = mesh->BoneWeights();
    const size_t n = vertices.size();
    skinned.resize(n);
    const Matrix4x4 own = GetTransform().LocalToWorldMatrix();
    // Without one weight entry per vertex the mesh moves rigidly with its own object.
    if (weights.size() != n) {
        for (size_t i = 0; i < n; ++i) {
            skinned[i] = own.MultiplyPoint(vertices[i]);
        }
        return;
    }
    const int32_t boneCount = static_cast<int32_t>(boneMatrices.size());
    auto valid = [boneCount](int32_t index, float weight) {
        return weight != 0.0f && index >= 0 && index < boneCount;
    };
    for (size_t i = 0; i < n; ++i) {
        const BoneWeight& w = weights[i];
        const Vector3 v = vertices[i];
        // One full influence is by far the most common case: one matrix, no sums.
        if (w.weight0 == 1.0f && w.weight1 == 0.0f && valid(w.boneIndex0, w.weight0)) {
            skinned[i] = boneMatrices[static_cast<size_t>(w.boneIndex0)].MultiplyPoint(v);
            continue;
        }
        Vector3 sum;
        float total = 0.0f;
        const int32_t indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float shares[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        for (int k = 0; k < 4; ++k) {
            if (valid(indices[k], shares[k])) {
                sum = sum + boneMatrices[static_cast<size_t>(indices[k])].MultiplyPoint(v) * shares[k];
                total += shares[k];
            }
        }
        // Dividing makes up for skipped influences: if only 0.5 and 0.25 are valid, the sum is
        // divided by 0.75. With none valid, the vertex follows the object itself.
        skinned[i] = total != 0.0f ? sum / total : own.MultiplyPoint(v);
    }
}

bool SkinnedMeshRenderer::GetGeometry(Geometry& out) const {
    // Also refuses positions skinned for a mesh with a different vertex count, which the triangles
    // could not index correctly.
    if (!sharedMesh || skinned.empty() || skinned.size() != sharedMesh->VertexCount()) {
        return false;
    }
    out.mesh = sharedMesh.get();
    out.positions = skinned.data();
    // The positions are already in world space; the object's matrix would move them twice.
    out.toWorld = Matrix4x4::Identity();
    return true;
}

} // namespace Engine
