/*
 * Builds the backdrop at the top of the square: a cloud picture on a quad, and a string of
 * pennants on a sagging rope. Textures and meshes are computed in code, with RopeY giving both the
 * rope's curve and the height each flag hangs from. Rope and flags share one material and one
 * palette texture, and pick their colour through uvs. The parts are handed to a mesh merger, while
 * BuntingSway turns the flag objects every frame and keeps the merged renderer's sorting order
 * set.
 */
#include "Game/Voter/TownScenery.h"

#include "Common.Components/Rendering/ProceduralTexturedQuad.h"
#include "Common.Components/ScreenFitting/HudOrthoAutoScale.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SkinnedMeshRenderer.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace Game {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr int FLAGS = 13;
// Cells of the bunting's palette texture: four flag colours, then the dark of the rope and outlines.
constexpr int PALETTE_CELLS = 5;
// The side of a palette cell in pixels, so the texture is 20 by 4. ROPE_CELL below is an index
// instead: the fifth cell, after the flag colours.
constexpr int PALETTE_CELL = 4;
constexpr int ROPE_CELL = 4;
constexpr int ROPE_SEGMENTS = 24;

// Puts red in the lowest byte and alpha in the highest. Clamping comes before the shift, as a
// channel above 1 would spill into its neighbour's bits; 0.95 becomes 242.
uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

// The rope's height in world units across the top of the square, sagging in the middle.
float RopeY(float x) {
    // The sine is 0 at x = -2.7 and 2.7, giving 3.84, and 1 at x = 0, giving 3.58, so the middle
    // hangs 0.26 lower than the ends.
    return 4.8f - (0.96f + 0.26f * std::sin((x + 2.7f) / 5.4f * PI));
}

// Aims at the middle of a cell, which keeps texture filtering from mixing in the next colour: cell
// 0 gives u = 0.1 and cell 4 gives 0.9.
Engine::Vector2 CellUv(int cell) {
    return {(static_cast<float>(cell) + 0.5f) / PALETTE_CELLS, 0.5f};
}

Engine::TextureRef MakePalette() {
    const uint32_t colours[PALETTE_CELLS] = {Pack(0.95f, 0.48f, 0.69f, 1), Pack(0.96f, 0.76f, 0.23f, 1),
                                             Pack(0.42f, 0.76f, 0.76f, 1), Pack(0.66f, 0.55f, 0.85f, 1),
                                             Pack(0.36f, 0.27f, 0.33f, 1)};
    auto palette =
        std::make_shared<Engine::Texture>("BuntingPalette", PALETTE_CELLS * PALETTE_CELL, PALETTE_CELL);
    for (int y = 0; y < PALETTE_CELL; ++y) {
        for (int x = 0; x < PALETTE_CELLS * PALETTE_CELL; ++x) {
            palette->SetPixel(x, y, colours[x / PALETTE_CELL]);
        }
    }
    return palette;
}

// A pennant hanging from its top edge (the object's origin), outlined by a slightly larger dark one.
Engine::MeshRef FlagMesh(int colour) {
    auto mesh = std::make_shared<Engine::Mesh>("Flag");
    const Engine::Vector3 vertices[] = {{-0.21f, 0.015f, 0}, {0.21f, 0.015f, 0}, {0, -0.335f, 0},
                                        {-0.185f, 0, 0},     {0.185f, 0, 0},     {0, -0.3f, 0}};
    const Engine::Vector2 dark = CellUv(ROPE_CELL);
    const Engine::Vector2 fill = CellUv(colour);
    const Engine::Vector2 uvs[] = {dark, dark, dark, fill, fill, fill};
    // Both triangles lie at z = 0, so nothing but their order puts the coloured one over the dark
    // one; swapping them would hide the fill.
    const int32_t triangles[] = {0, 2, 1, 3, 5, 4};
    mesh->SetVertices(vertices);
    mesh->SetUv(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

Engine::MeshRef RopeMesh() {
    auto mesh = std::make_shared<Engine::Mesh>("Rope");
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<int32_t> triangles;
    for (int i = 0; i <= ROPE_SEGMENTS; ++i) {
        // Runs from -2.75 to 2.75 in 25 columns, a little past the outermost flags at -2.5 and
        // 2.54.
        const float x = -2.75f + 5.5f * static_cast<float>(i) / ROPE_SEGMENTS;
        vertices.push_back({x, RopeY(x) + 0.016f, 0});
        vertices.push_back({x, RopeY(x) - 0.016f, 0});
        uvs.push_back(CellUv(ROPE_CELL));
        uvs.push_back(CellUv(ROPE_CELL));
        if (i > 0) {
            // Each column adds an upper and a lower vertex, so a is the upper one of the column
            // before. For i = 1 the two triangles are 0, 1, 2 and 1, 3, 2.
            const int32_t a = 2 * (i - 1);
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetUv(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

Engine::TextureRef MakeClouds() {
    constexpr int W = 256;
    constexpr int H = 64;
    auto clouds = std::make_shared<Engine::Texture>("SkyClouds", W, H);
    struct Puff {
        float x, y, r;
    };
    // Two soft clouds, one between the score and time plates, one under the time plate's end; the rest
    // of the band is clear sky.
    const Puff puffs[] = {{64, 30, 10}, {78, 24, 13},  {93, 30, 10},
                          {140, 44, 9}, {154, 38, 12}, {168, 44, 9}};
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            float alpha = 0.0f;
            for (const Puff& p : puffs) {
                const float d = std::hypot(static_cast<float>(x) - p.x, static_cast<float>(y) - p.y) / p.r;
                // A puff is solid out to about 0.82 of its radius and fades to nothing at 1.15, so
                // one of radius 10 ends 11.5 pixels out. Taking the maximum, not the sum, keeps
                // overlapping puffs from showing a brighter seam.
                alpha = std::max(alpha, std::clamp((1.15f - d) * 3.0f, 0.0f, 1.0f));
            }
            clouds->SetPixel(x, y, Pack(1, 1, 1, alpha * 0.85f));
        }
    }
    return clouds;
}

} // namespace

void BuntingSway::OnFrame() {
    Common::MeshMerger* merged = merger.Get();
    // The merged renderer can still be absent on a given frame, so the order is applied here every
    // frame rather than once while building.
    if (merged && merged->MergedRenderer()) {
        merged->MergedRenderer()->sortingOrder = sortingOrder;
    }
    elapsed += Engine::Time::DeltaTime();
    for (size_t i = 0; i < flags.size(); ++i) {
        if (Engine::SceneObject* flag = flags[i].Get()) {
            // Each flag is 0.8 radians ahead of the one before, so a wave spans about eight flags
            // and they don't swing in step.
            const float angle = amplitudeDegrees * std::sin(elapsed * speed + static_cast<float>(i) * 0.8f);
            flag->GetTransform().SetLocalEulerAngles({0, 0, angle});
        }
    }
}

void BuildTownScenery(Engine::Scene& scene, Engine::Camera& camera, int32_t cloudOrder,
                      int32_t buntingOrder) {
    // Clouds: the quad shows the left three quarters of the cloud picture, stretched over the sky.
    Engine::SceneObject& sky = scene.CreateObject("SkyClouds");
    sky.GetTransform().SetPosition({0, 3.95f, 0});
    sky.GetTransform().SetLocalScale({5.4f, 1.3f, 1});
    sky.AddComponent<Engine::MeshFilter>();
    sky.AddComponent<Engine::MeshRenderer>().sortingOrder = cloudOrder;
    auto& quad = sky.AddComponent<Common::ProceduralTexturedQuad>();
    quad.texture = MakeClouds();
    quad.topLeftUv = {0, 1};
    // The crop ends at pixel column 192, and the last puff fades out by about 178, so no cloud is
    // cut off.
    quad.topRightUv = {0.75f, 1};
    quad.bottomRightUv = {0.75f, 0};
    quad.bottomLeftUv = {0, 0};

    // Bunting: a rope and its flags, each a mesh of its own merged into one skinned mesh.
    Engine::SceneObject& bunting = scene.CreateObject("Bunting");
    auto material = std::make_shared<Engine::Material>(Engine::Material::NO_CULLING_TRANSPARENT);
    material->SetMainTexture(MakePalette());
    auto& merger = bunting.AddComponent<Common::MeshMerger>();
    merger.material = material;
    auto addPart = [&](const std::string& name, Engine::MeshRef mesh,
                       Engine::Vector3 at) -> Engine::SceneObject& {
        Engine::SceneObject& part = scene.CreateObject(name);
        part.GetTransform().SetParent(&bunting.GetTransform(), false);
        part.GetTransform().SetLocalPosition(at);
        part.AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
        part.AddComponent<Engine::MeshRenderer>().SetMaterial(material);
        merger.meshFilters.push_back(*part.GetComponent<Engine::MeshFilter>());
        return part;
    };
    // The returned rope object is not kept: sway.flags receives the pennants alone, and the rope
    // stays still.
    addPart("Rope", RopeMesh(), {});
    auto& sway = bunting.AddComponent<BuntingSway>();
    sway.merger = merger;
    sway.sortingOrder = buntingOrder;
    for (int i = 0; i < FLAGS; ++i) {
        // The spacing of 0.42 equals the width of a pennant's dark outline, so neighbours meet at
        // their top corners. Taking i % 4 for the colour keeps flags off the rope's cell.
        const float x = -2.5f + 0.42f * static_cast<float>(i);
        sway.flags.push_back(addPart("Flag" + std::to_string(i), FlagMesh(i % 4), {x, RopeY(x), 0}));
    }
    bunting.AddComponent<Common::HudOrthoAutoScale>().selfCamera = camera;
}

} // namespace Game
