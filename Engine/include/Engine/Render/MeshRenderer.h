#pragma once

#include "Engine/Render/Renderer.h"

namespace Engine {

// Draws the mesh of its object's mesh filter at the object's placement.
class MeshRenderer : public Renderer {
public:
    bool GetGeometry(Geometry& out) const override;
};

} // namespace Engine
