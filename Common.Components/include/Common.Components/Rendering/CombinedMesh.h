#pragma once

#include "Common.Components/Rendering/MeshPartHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
}

namespace Common {

// Bakes registered part meshes, each placed as its owner transform shows it at build time, into one
// static mesh in this object's local space, drawn by this object's mesh filter and renderer in one call.
// A part's texture coordinates can be rewritten later through its handle without a rebuild.
class CombinedMesh : public Engine::Component {
public:
    using HandleRef = std::shared_ptr<MeshPartHandle>;

    // Registers a part. An owner registered before is reported; its place in the order is kept and the
    // later mesh and a new handle replace the earlier ones.
    HandleRef Add(Engine::Transform& owner, Engine::MeshRef partMesh);
    // Forgets every part and handle; the last built mesh stays on screen.
    void Clear();
    // Bakes the parts, in the order they were first registered, into a new mesh and shows it.
    void Build();

    void SetMaterial(Engine::MaterialRef material);
    void SetSortingLayer(std::string_view sortingLayerName);

    // Rewrite one part's first or second texture coordinates: uvs must hold at least its vertex count.
    void SetUvs(const MeshPartHandle& handle, std::span<const Engine::Vector2> uvs);
    void SetUvs2(const MeshPartHandle& handle, std::span<const Engine::Vector2> uvs);
    // Sets the alpha of every vertex colour.
    void SetAlpha(float alpha);

    Engine::Transform& SelfTransform();
    const Engine::MeshRef& GetMesh() const { return mesh; }
    size_t PartCount() const { return meshMap.size(); }

private:
    void Append(Engine::Transform& owner, const Engine::Mesh& part, MeshPartHandle& handle);
    Engine::MeshRenderer* FindMeshRenderer();
    bool RewriteUvs(const MeshPartHandle& handle, std::span<const Engine::Vector2> uvs,
                    std::vector<Engine::Vector2>& target, bool second);

    // Parts in the order of first registration; owners are held through their objects' weak handles.
    struct Part {
        Engine::Weak<Engine::SceneObject> owner;
        Engine::MeshRef mesh;
        HandleRef handle;
    };
    static uint64_t KeyOf(Engine::ObjectId id) {
        return (static_cast<uint64_t>(id.generation) << 32) | id.index;
    }

    Engine::MeshRef mesh;
    Engine::Weak<Engine::MeshFilter> meshFilter;
    Engine::Weak<Engine::MeshRenderer> meshRenderer;
    std::vector<Part> meshMap;
    std::unordered_map<uint64_t, size_t> partIndex;

    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Color> colors;
    std::vector<Engine::Vector2> uvs;
    std::vector<Engine::Vector2> uvs2;
    std::vector<int32_t> triangles;
    std::vector<Engine::Vector2> uvArray;
    std::vector<Engine::Vector2> uv2Array;
    std::vector<Engine::Color> colorsArray;
};

} // namespace Common
