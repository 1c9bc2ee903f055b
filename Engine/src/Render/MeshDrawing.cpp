/*
 * Turns a renderer's mesh into one geometry command in the draw list. The renderer supplies
 * positions and a matrix to world space, which is joined with the camera's matrix so that vertices
 * land directly in screen pixels. Vertices are appended first, then tested against the camera's
 * picture, and only then are triangles filtered and their indices appended. When nothing remains
 * to draw, the appended vertices are taken back, so the list is left as it was found.
 */
#include "MeshDrawing.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>

namespace Engine {

namespace {

// From world space to the camera's screen pixels, in one matrix, so that each vertex costs one product.
bool WorldToScreen(const Camera& camera, Matrix4x4& out) {
    const Rect r = camera.PixelRect();
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = camera.orthographicSize * camera.Aspect();
    // Both are divisors below.
    if (halfHeight == 0.0f || halfWidth == 0.0f) {
        return false;
    }
    const Transform& t = camera.GetTransform();
    // The scale is fixed at one, so scaling the camera's object does not zoom the picture.
    const Matrix4x4 toCamera = Matrix4x4::TRS(t.Position(), t.Rotation(), {1, 1, 1}).InverseAffine();
    Matrix4x4 toPixels;
    // With a picture 800 pixels wide and a half width of 8 units, this is 50 pixels per unit: x =
    // 0 lands in the middle and x = 8 on the right edge.
    toPixels.At(0, 0) = 0.5f * r.width / halfWidth;
    toPixels.At(0, 3) = r.x + 0.5f * r.width;
    toPixels.At(1, 1) = 0.5f * r.height / halfHeight;
    toPixels.At(1, 3) = r.y + 0.5f * r.height;
    out = toPixels * toCamera;
    return true;
}

} // namespace

void AddMeshDrawCommand(DrawList& list, const Camera& camera, const Renderer& renderer) {
    Renderer::Geometry geometry;
    if (!renderer.GetGeometry(geometry) || !geometry.mesh || !geometry.positions) {
        return;
    }
    const Mesh& mesh = *geometry.mesh;
    const size_t n = mesh.VertexCount();
    const std::vector<int32_t>& triangles = mesh.Triangles();
    if (n == 0 || triangles.size() < 3) {
        return;
    }
    const Material* material = renderer.material.get();
    const Color tint = material ? material->GetColor() : Color{1, 1, 1, 1};
    Matrix4x4 toScreen;
    // Leaves before anything is appended, so there is nothing to undo.
    if (tint.a <= 0.0f || !WorldToScreen(camera, toScreen)) {
        return;
    }
    toScreen = toScreen * geometry.toWorld;

    const size_t firstVertex = list.vertices.size();
    // Colors and texture coordinates count only when there is exactly one per vertex; otherwise
    // the tint alone and a default coordinate are used.
    const bool colors = mesh.Colors().size() == n;
    const bool uvs = mesh.Uv().size() == n;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = toScreen.MultiplyPoint(geometry.positions[i]);
        if (i == 0) {
            xMin = xMax = p.x;
            yMin = yMax = p.y;
        } else {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
        list.vertices.push_back(
            {{p.x, p.y}, colors ? mesh.Colors()[i] * tint : tint, uvs ? mesh.Uv()[i] : Vector2{}});
    }
    const Rect bounds{xMin, yMin, xMax - xMin, yMax - yMin};
    if (!bounds.Overlaps(camera.PixelRect())) {
        list.vertices.resize(firstVertex);
        return;
    }

    const size_t firstIndex = list.indices.size();
    const bool twoSided = material && material->IsTwoSided();
    // Taken after the last vertex is appended, since growing the vector could move its storage.
    // The loop below appends indices only.
    const GeometryVertex* v = list.vertices.data() + firstVertex;
    const int32_t count = static_cast<int32_t>(n);
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int32_t a = triangles[t];
        const int32_t b = triangles[t + 1];
        const int32_t c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue; // names a vertex the mesh does not have
        }
        // Twice the signed area: (0,0), (10,0), (0,10) gives 100 and is kept, while the last two
        // swapped give -100. A zero area passes.
        if (!twoSided) {
            const Vector2 ab = v[b].position - v[a].position;
            const Vector2 ac = v[c].position - v[a].position;
            if (ab.x * ac.y - ab.y * ac.x < 0.0f) {
                continue; // clockwise on the screen: its back faces the camera
            }
        }
        // Indices count from the command's firstVertex, not from the start of the list's vertices.
        list.indices.push_back(a);
        list.indices.push_back(b);
        list.indices.push_back(c);
    }
    if (list.indices.size() == firstIndex) {
        list.vertices.resize(firstVertex);
        return;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Geometry;
    // A mesh seen edge-on has no width or height; the minimum keeps its rectangle from being
    // empty.
    command.screenRect = {bounds.x, bounds.y, std::max(bounds.width, 1e-3f), std::max(bounds.height, 1e-3f)};
    command.color = tint;
    // Asked for only now, so that a mesh that is not drawn does not cause a cut-off copy to be
    // built.
    command.texture = material ? material->DrawnTexture() : nullptr;
    command.firstVertex = static_cast<uint32_t>(firstVertex);
    command.vertexCount = static_cast<uint32_t>(n);
    command.firstIndex = static_cast<uint32_t>(firstIndex);
    command.indexCount = static_cast<uint32_t>(list.indices.size() - firstIndex);
    list.commands.push_back(command);
}

} // namespace Engine
