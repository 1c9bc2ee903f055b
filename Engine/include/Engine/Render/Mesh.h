#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Up to four bones that move one vertex, with their shares of it.
struct BoneWeight {
    int32_t boneIndex0 = 0;
    int32_t boneIndex1 = 0;
    int32_t boneIndex2 = 0;
    int32_t boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
};

// Triangles over vertices in the owner's local space, with what is drawn at each vertex. Every per-vertex
// list either matches the vertex count or is left out; the renderers ignore a list that does not match
// (white for colours, (0, 0) for texture coordinates) and skip triangles naming a vertex that is not there.
//
// The setters copy into lists the mesh keeps, so setting lists of the same size again allocates nothing.
class Mesh {
public:
    explicit Mesh(std::string newName = {}) : name(std::move(newName)) {}

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    size_t VertexCount() const { return vertices.size(); }

    const std::vector<Vector3>& Vertices() const { return vertices; }
    void SetVertices(std::span<const Vector3> values) { vertices.assign(values.begin(), values.end()); }
    // Vertex indices, three per triangle.
    const std::vector<int32_t>& Triangles() const { return triangles; }
    void SetTriangles(std::span<const int32_t> values) { triangles.assign(values.begin(), values.end()); }
    const std::vector<Vector3>& Normals() const { return normals; }
    void SetNormals(std::span<const Vector3> values) { normals.assign(values.begin(), values.end()); }
    const std::vector<Color>& Colors() const { return colors; }
    void SetColors(std::span<const Color> values) { colors.assign(values.begin(), values.end()); }
    // Texture coordinates: (0, 0) is the texture's lower-left corner, (1, 1) its upper-right one.
    const std::vector<Vector2>& Uv() const { return uv; }
    void SetUv(std::span<const Vector2> values) { uv.assign(values.begin(), values.end()); }
    const std::vector<Vector2>& Uv2() const { return uv2; }
    void SetUv2(std::span<const Vector2> values) { uv2.assign(values.begin(), values.end()); }
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights; }
    void SetBoneWeights(std::span<const BoneWeight> values) {
        boneWeights.assign(values.begin(), values.end());
    }
    // Per bone: from the mesh's space to the bone's space at binding.
    const std::vector<Matrix4x4>& BindPoses() const { return bindPoses; }
    void SetBindPoses(std::span<const Matrix4x4> values) { bindPoses.assign(values.begin(), values.end()); }

    void Clear() {
        vertices.clear();
        triangles.clear();
        normals.clear();
        colors.clear();
        uv.clear();
        uv2.clear();
        boneWeights.clear();
        bindPoses.clear();
    }

private:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindPoses;
};

// Meshes are shared by the filters and renderers that show them.
using MeshRef = std::shared_ptr<Mesh>;

} // namespace Engine
