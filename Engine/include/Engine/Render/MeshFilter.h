#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Render/Mesh.h"

namespace Engine {

// Holds the mesh that its object's mesh renderer draws.
class MeshFilter : public Component {
public:
    MeshRef mesh;

    const MeshRef& GetMesh() const { return mesh; }
    void SetMesh(MeshRef value) { mesh = std::move(value); }
};

} // namespace Engine
