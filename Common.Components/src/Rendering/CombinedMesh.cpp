/*
 * Joins the meshes of many scene objects into one mesh in this object's local space. Add records
 * the parts and Build lays them end to end, telling each handle where its vertices start. SetUvs,
 * SetUvs2 and SetAlpha then edit copies of the built lists and send them to the mesh without
 * another build. Those calls depend on Build, which sets the start indexes, the copies and the
 * mesh filter they use.
 */
#include "Common.Components/Rendering/CombinedMesh.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Transform.h"

#include <algorithm>

namespace Common {

// The handle takes its vertex count now, 0 for a null mesh, but gets its place in the joined mesh
// only when Build runs.
CombinedMesh::HandleRef CombinedMesh::Add(Engine::Transform& partOwner, Engine::MeshRef partMesh) {
    const uint64_t key = KeyOf(partOwner.Owner().Id());
    const int32_t count = partMesh ? static_cast<int32_t>(partMesh->VertexCount()) : 0;
    auto handle = std::make_shared<MeshPartHandle>(count);
    auto found = partIndex.find(key);
    Assertion::IsTrue(found == partIndex.end(), this);
    // A second part of the same owner takes over the slot of the first, so the order of the parts
    // stays as it was. Build updates only the newest handle from then on.
    if (found != partIndex.end()) {
        meshMap[found->second].mesh = std::move(partMesh);
        meshMap[found->second].handle = handle;
    } else {
        // The size before the push is the position the new part gets: with 2 parts stored, the
        // third is filed under 2.
        partIndex.emplace(key, meshMap.size());
        meshMap.push_back(
            {Engine::Weak<Engine::SceneObject>(partOwner.Owner()), std::move(partMesh), handle});
    }
    return handle;
}

void CombinedMesh::Clear() {
    // Both are emptied together, since partIndex holds positions in meshMap. The mesh already
    // built stays in use until the next Build.
    meshMap.clear();
    partIndex.clear();
}

Engine::Transform& CombinedMesh::SelfTransform() {
    return GetTransform();
}

void CombinedMesh::Build() {
    // The lists must start empty, because Append takes the start index of each part from the
    // number of vertices gathered so far.
    vertices.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    uvs2.clear();
    triangles.clear();
    for (Part& part : meshMap) {
        Engine::SceneObject* partObject = part.owner.Get();
        if (!partObject || !part.mesh) {
            // Its owner has gone: nothing to place. The handle names no vertices any more.
            part.handle->SetStartIndex(-1);
            continue;
        }
        Append(partObject->GetTransform(), *part.mesh, *part.handle);
    }
    mesh = std::make_shared<Engine::Mesh>(Owner().Name());
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    mesh->SetUv(uvs);
    mesh->SetUv2(uvs2);
    // These copies are what later alpha and texture coordinate changes edit, so they must match
    // the vertex order of the mesh just made.
    colorsArray = colors;
    uvArray = uvs;
    uv2Array = uvs2;

    Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
    meshFilter = filter;
    if (Assertion::NotNull(filter, this)) {
        filter->SetMesh(mesh);
    }
    FindMeshRenderer();
}

void CombinedMesh::Append(Engine::Transform& partOwner, const Engine::Mesh& part, MeshPartHandle& handle) {
    // Read before this part adds its vertices, so it equals the vertex count of the parts before
    // it. After parts of 4 and 6 vertices it is 10, and the part's own triangle index 2 becomes
    // 12.
    const int32_t start = static_cast<int32_t>(vertices.size());
    handle.SetStartIndex(start);
    const size_t n = part.VertexCount();
    // Every list gets exactly one entry per vertex, so that a part short of colours, normals or texture
    // coordinates cannot shift the parts after it: missing entries are white, facing the camera, (0, 0).
    auto appendPadded = [n](auto& target, const auto& source, auto fill) {
        // With n = 4, a source of 3 entries gives 3 copies and 1 fill, an empty one gives 4 fills,
        // and one of 6 gives only its first 4.
        const size_t copied = std::min(n, source.size());
        target.insert(target.end(), source.begin(), source.begin() + static_cast<std::ptrdiff_t>(copied));
        target.insert(target.end(), n - copied, fill);
    };
    appendPadded(colors, part.Colors(), Engine::Color{1, 1, 1, 1});
    // Normals stay as the part has them: drawing does not light meshes.
    appendPadded(normals, part.Normals(), Engine::Vector3{0, 0, -1});
    appendPadded(uvs, part.Uv(), Engine::Vector2{});
    if (!part.Uv2().empty()) {
        Assertion::IsTrue(part.Uv2().size() == part.Uv().size(), this);
        appendPadded(uvs2, part.Uv2(), Engine::Vector2{});
    } else {
        uvs2.insert(uvs2.end(), n, Engine::Vector2{});
    }
    for (int32_t index : part.Triangles()) {
        triangles.push_back(index + start);
    }
    // Read from right to left: out of the part's local space into the world, then into the local
    // space of this object. The result is fixed at build time, so a part that moves later is not
    // followed until the next Build.
    const Engine::Matrix4x4 toSelf = SelfTransform().WorldToLocalMatrix() * partOwner.LocalToWorldMatrix();
    for (const Engine::Vector3& v : part.Vertices()) {
        vertices.push_back(toSelf.MultiplyPoint(v));
    }
}

Engine::MeshRenderer* CombinedMesh::FindMeshRenderer() {
    // The renderer found earlier is reused; when it is gone the object is searched again. The
    // result may still be null, so callers test it.
    Engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) {
        renderer = GetComponent<Engine::MeshRenderer>();
        meshRenderer = renderer;
    }
    Assertion::NotNull(renderer, this);
    return renderer;
}

void CombinedMesh::SetMaterial(Engine::MaterialRef material) {
    if (Engine::MeshRenderer* renderer = FindMeshRenderer()) {
        renderer->SetMaterial(std::move(material));
    }
}

void CombinedMesh::SetSortingLayer(std::string_view sortingLayerName) {
    if (Engine::MeshRenderer* renderer = FindMeshRenderer()) {
        renderer->SetSortingLayerName(sortingLayerName);
    }
}

bool CombinedMesh::RewriteUvs(const MeshPartHandle& handle, std::span<const Engine::Vector2> source,
                              std::vector<Engine::Vector2>& target, bool second) {
    const int32_t start = handle.StartIndex();
    const int32_t count = handle.VertexCount();
    // A handle of another build, or too few coordinates, would write past the part: nothing is written.
    if (!Assertion::IsTrue(start >= 0 &&
                               static_cast<size_t>(start) + static_cast<size_t>(count) <= target.size() &&
                               source.size() >= static_cast<size_t>(count),
                           this)) {
        return false;
    }
    // Start 10 and count 4 overwrite entries 10 to 13; entries of the source beyond the count are
    // ignored. The list is then sent as a whole, even for one small part.
    std::copy_n(source.begin(), count, target.begin() + start);
    Engine::MeshFilter* filter = meshFilter.Get();
    if (!Assertion::NotNull(filter, this) || !filter->mesh) {
        return false;
    }
    if (second) {
        filter->mesh->SetUv2(target);
    } else {
        filter->mesh->SetUv(target);
    }
    return true;
}

void CombinedMesh::SetUvs(const MeshPartHandle& handle, std::span<const Engine::Vector2> source) {
    RewriteUvs(handle, source, uvArray, false);
}

void CombinedMesh::SetUvs2(const MeshPartHandle& handle, std::span<const Engine::Vector2> source) {
    RewriteUvs(handle, source, uv2Array, true);
}

void CombinedMesh::SetAlpha(float alpha) {
    // Overwrites the alpha of every vertex of every part, so differences in alpha between parts
    // are lost until Build gathers the colours again.
    for (Engine::Color& c : colorsArray) {
        c.a = alpha;
    }
    Engine::MeshFilter* filter = meshFilter.Get();
    if (Assertion::NotNull(filter, this) && filter->mesh) {
        filter->mesh->SetColors(colorsArray);
    }
}

} // namespace Common
