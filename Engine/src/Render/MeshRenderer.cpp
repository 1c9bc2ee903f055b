/*
 * Supplies the filter's mesh in local space with the object's local-to-world matrix; the positions
 * point into the mesh, so they last only as long as its vertex storage.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshFilter.h"

namespace Engine {

bool MeshRenderer::GetGeometry(Geometry& out) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->VertexCount() == 0) {
        return false;
    }
    out.mesh = filter->mesh.get();
    out.positions = filter->mesh->Vertices().data();
    out.toWorld = GetTransform().LocalToWorldMatrix();
    return true;
}

} // namespace Engine
