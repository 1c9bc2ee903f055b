#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/SortingLayer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Draws a mesh in the world with a material; sorted with the sprites by sorting layer, then by order,
// then far to near. Without a material it draws white and untextured, one-sided.
class Renderer : public Component {
public:
    MaterialRef material;
    SortingLayerSetting sortingLayer;
    int32_t sortingOrder = 0;

    const MaterialRef& GetMaterial() const { return material; }
    void SetMaterial(MaterialRef value) { material = std::move(value); }
    const std::string& SortingLayerName() const { return sortingLayer.Name(); }
    void SetSortingLayerName(std::string_view name) { sortingLayer.SetName(name); }

    // What is drawn this frame: the mesh for its triangles, colours and texture coordinates, the
    // positions of its vertices (VertexCount of them) and the matrix that takes those into the world.
    struct Geometry {
        const Mesh* mesh = nullptr;
        const Vector3* positions = nullptr;
        Matrix4x4 toWorld;
    };
    // False when there is nothing to draw.
    virtual bool GetGeometry(Geometry& out) const = 0;
    // Runs once a frame, before the cameras draw.
    virtual void PrepareFrame() {}

    static size_t EnabledCount();
    static Renderer& EnabledAt(size_t index);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
