#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Texture.h"

namespace Common {

// A unit quad centred on its object, in the xy plane, with four texture coordinates of its own and a
// tinted, optionally textured material; made on its first frame. Needs a mesh filter and a mesh
// renderer on its object.
class ProceduralTexturedQuad : public Engine::Component {
public:
    Engine::Vector2 topLeftUv;
    Engine::Vector2 topRightUv;
    Engine::Vector2 bottomRightUv;
    Engine::Vector2 bottomLeftUv;
    Engine::TextureRef texture;
    Engine::Color modulationColor{1, 1, 1, 1};
    // The material's "_Cutoff" when the quad makes its own material.
    float alphaCutoff = 0.0f;
    // Made by the quad when the scene builder sets none.
    Engine::MaterialRef material;

    void GenerateMesh();
    virtual void SetTexture(Engine::TextureRef value);
    // Tints the material; modulationColor keeps the colour it was made with.
    void SetModulationColor(Engine::Color color);
    bool HasTexture() const { return texture != nullptr; }
    const Engine::MeshRef& GetMesh() const { return mesh; }

protected:
    void OnFirstFrame() override { GenerateMesh(); }

private:
    Engine::MeshRef mesh;
};

} // namespace Common
