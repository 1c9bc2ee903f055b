/*
 * Builds a square of side 1 centred on the object's origin, with a chosen texture coordinate at
 * each corner, and gives it a material. GenerateMesh sets up mesh and material together; the
 * setters afterwards touch only the material.
 */
#include "Common.Components/Rendering/ProceduralTexturedQuad.h"

#include "Common.Components/ComponentExtensions.h"
#include "CommonCore/Assertion.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"

namespace Common {

void ProceduralTexturedQuad::GenerateMesh() {
    mesh = std::make_shared<Engine::Mesh>(Owner().Name());
    const Engine::Vector3 vertices[] = {
        {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    const Engine::Vector2 uvs[] = {topLeftUv, topRightUv, bottomRightUv, bottomLeftUv};
    // Corners are numbered from the top left through top right and bottom right to bottom left, in
    // the vertices and the coordinates alike. The two triangles share the diagonal from 1 to 3.
    const int32_t triangles[] = {1, 0, 3, 1, 3, 2};
    mesh->SetVertices(vertices);
    mesh->SetUv(uvs);
    mesh->SetTriangles(triangles);
    if (Engine::MeshFilter* filter = ComponentExtensions::GetRequiredComponent<Engine::MeshFilter>(*this)) {
        filter->SetMesh(mesh);
    }

    // A material set beforehand keeps its own cutoff; only one made here receives alphaCutoff.
    if (!material) {
        material = std::make_shared<Engine::Material>(Engine::Material::NO_CULLING_TRANSPARENT);
        material->SetFloat(Engine::Material::CUTOFF, alphaCutoff);
    }
    if (Engine::MeshRenderer* renderer =
            ComponentExtensions::GetRequiredComponent<Engine::MeshRenderer>(*this)) {
        renderer->SetMaterial(material);
    }
    if (texture) {
        SetTexture(texture);
    }
    material->SetColor(modulationColor);
}

void ProceduralTexturedQuad::SetTexture(Engine::TextureRef value) {
    // A null texture is refused and the previous one stays. Before a material exists the texture
    // is only remembered, and GenerateMesh applies it.
    if (!Assertion::NotNull(value.get(), this)) {
        return;
    }
    texture = std::move(value);
    if (material) {
        material->SetMainTexture(texture);
    }
}

void ProceduralTexturedQuad::SetModulationColor(Engine::Color color) {
    if (material) {
        material->SetColor(color);
    }
}

} // namespace Common
