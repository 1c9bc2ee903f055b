/*
 * On its first frame, merges the meshes of several filters into one skinned mesh drawn by a single
 * renderer on this object. Each source becomes one bone and its vertices follow that bone alone,
 * so sources can still move separately after the merge. One pass picks the usable filters, sizes
 * and material; a second fills the lists in the same filter order, which is what ties bone numbers
 * to vertices.
 */
#include "Common.Components/Rendering/MeshMerger.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Renderer.h"

namespace Common {

namespace {
// Walks depth first, an object before its children, and this order becomes the order of bones and
// vertices. An inactive object ends the descent, so its whole subtree is left out.
void CollectActiveFilters(Engine::SceneObject& object, std::vector<Engine::Weak<Engine::MeshFilter>>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    std::vector<Engine::MeshFilter*> own;
    object.GetComponents(own);
    for (Engine::MeshFilter* filter : own) {
        out.emplace_back(filter);
    }
    const Engine::Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        CollectActiveFilters(t.GetChild(i).Owner(), out);
    }
}
} // namespace

void MeshMerger::OnFirstFrame() {
    // Filters set beforehand are taken as they are; only an empty list starts the search, which
    // includes this object itself.
    if (meshFilters.empty()) {
        CollectActiveFilters(Owner(), meshFilters);
    }

    // Counting pass; the first part with a renderer gives the material when none was set.
    size_t vertexCount = 0, normalCount = 0, indexCount = 0, uvCount = 0;
    std::vector<Engine::MeshFilter*> filters;
    for (const auto& weak : meshFilters) {
        Engine::MeshFilter* filter = weak.Get();
        if (!filter || !filter->mesh) {
            continue; // a destroyed filter or one without a mesh adds nothing
        }
        // The second pass sees only these filters, so bone numbers have no gaps: if the second of
        // three is destroyed, the third becomes bone 1.
        filters.push_back(filter);
        const Engine::Mesh& m = *filter->mesh;
        vertexCount += m.VertexCount();
        normalCount += m.Normals().size();
        indexCount += m.Triangles().size();
        uvCount += m.Uv().size();
        if (!material) {
            if (const Engine::Renderer* renderer = filter->Owner().GetComponent<Engine::Renderer>()) {
                material = renderer->material;
            }
        }
    }

    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::BoneWeight> weights;
    std::vector<Engine::Vector3> normals;
    std::vector<int32_t> triangles;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Transform*> bones;
    std::vector<Engine::Matrix4x4> bindPoses;
    vertices.reserve(vertexCount);
    weights.reserve(vertexCount);
    normals.reserve(normalCount);
    triangles.reserve(indexCount);
    uvs.reserve(uvCount);
    bones.reserve(filters.size());
    bindPoses.reserve(filters.size());

    for (size_t j = 0; j < filters.size(); ++j) {
        Engine::MeshFilter* filter = filters[j];
        const Engine::Mesh& m = *filter->mesh;
        // Moves the indexes of this source past the vertices already merged: after a source of 4
        // vertices, index 3 becomes 7.
        const int32_t offset = static_cast<int32_t>(vertices.size());
        for (int32_t index : m.Triangles()) {
            triangles.push_back(index + offset);
        }
        bones.push_back(&filter->GetTransform());
        // Identity fits because the vertices are stored in the source's own local space: the
        // bone's transform alone carries them into the world.
        bindPoses.push_back(Engine::Matrix4x4::Identity());
        Engine::BoneWeight weight;
        // Full weight on one bone keeps the source rigid. Each turn adds exactly one bone, so j is
        // its position in the list.
        weight.boneIndex0 = static_cast<int32_t>(j);
        weight.weight0 = 1.0f;
        for (const Engine::Vector3& v : m.Vertices()) {
            vertices.push_back(v);
            weights.push_back(weight);
        }
        normals.insert(normals.end(), m.Normals().begin(), m.Normals().end());
        uvs.insert(uvs.end(), m.Uv().begin(), m.Uv().end());
        if (Engine::Renderer* renderer = filter->Owner().GetComponent<Engine::Renderer>()) {
            // Otherwise the source would be drawn twice. Its object stays, as its transform now
            // serves as the bone.
            renderer->SetEnabled(false);
        }
    }

    mergedMesh = std::make_shared<Engine::Mesh>(Owner().Name());
    mergedMesh->SetVertices(vertices);
    mergedMesh->SetNormals(normals);
    mergedMesh->SetBoneWeights(weights);
    mergedMesh->SetUv(uvs);
    mergedMesh->SetTriangles(triangles);
    mergedMesh->SetBindPoses(bindPoses);

    // Added after the loop, so that the loop cannot find and disable it when this object is itself
    // one of the sources.
    auto& renderer = Owner().AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mergedMesh);
    renderer.SetBones(bones);
    renderer.SetMaterial(material);
    mergedRenderer = renderer;
}

} // namespace Common
