/*
 * Builds the stall's scenery in code: a row of floor tiles and a wisp of steam combined into one
 * mesh, and two separate post sprites. The tile and the steam frames are painted into a single
 * texture atlas, so each part picks its picture by UVs alone. Once the mesh is built, the steam's
 * handle goes to a component that animates the wisp by moving its UVs from cell to cell, leaving
 * the geometry as it is.
 */
#include "Game/Porridge/StallScenery.h"

#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Game/Content/PorridgeArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace Game {

namespace {

constexpr int CELL = 64;
constexpr int CELLS = 4; // the floor tile, then three frames of steam
constexpr int TILES = 9;
constexpr float TILE_WIDTH = 0.6f;
constexpr float TILE_HEIGHT = 0.36f;
constexpr float FLOOR_Y = -4.62f;
constexpr Engine::Vector3 STEAM_POSITION{-0.72f, -1.78f, 0};

uint32_t Pack(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Red sits in the lowest byte and alpha in the highest. White at half alpha gives 127.5,
    // rounded to 128, so the result is 0x80FFFFFF.
    return byte(r) | (byte(g) << 8) | (byte(b) << 16) | (byte(a) << 24);
}

// One texture for every part, so that the whole mesh draws with one material.
Engine::TextureRef MakeAtlas() {
    auto atlas = std::make_shared<Engine::Texture>("StallSceneryAtlas", CELL * CELLS, CELL);
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            // Terracotta with cream grout and light from above.
            const bool grout = x < 3 || x >= CELL - 3 || y < 3 || y >= CELL - 3;
            // The factor falls from 1.12 in row 0 to just above 1 in the last row. The brightest
            // red, 0.78 * 1.12, is about 0.87, so no channel reaches the clamp.
            const float light = 1.0f + 0.12f * (1.0f - static_cast<float>(y) / CELL);
            atlas->SetPixel(x, y,
                            grout ? Pack(0.96f, 0.88f, 0.74f, 1)
                                  : Pack(0.78f * light, 0.45f * light, 0.3f * light, 1));
        }
    }
    for (int frame = 0; frame < CELLS - 1; ++frame) {
        // Phases of 0, 2.1 and 4.2 radians lie about a third of a turn apart, so the sway moves on
        // by nearly the same step when the last frame wraps to the first.
        const float phase = static_cast<float>(frame) * 2.1f;
        for (int y = 0; y < CELL; ++y) {
            // Rows from the top: the wisp thins out as it rises.
            const float rise = 1.0f - static_cast<float>(y) / CELL;
            // The centre stays within 9 pixels of column 32 and the half-width is at most 10, so
            // the wisp keeps to columns 13 to 51 and cannot be cut off at the cell's edge.
            const float centre = CELL * 0.5f + 9.0f * std::sin(static_cast<float>(y) * 0.16f + phase);
            // Runs from 5 in the top row to almost 10 in the bottom one. It never reaches zero,
            // which the division below relies on.
            const float width = 10.0f - 5.0f * rise;
            for (int x = 0; x < CELL; ++x) {
                const float d = std::fabs(static_cast<float>(x) - centre) / width;
                // Opacity is full on the centre line and drops to zero where d is 1; max cuts off
                // the negative values beyond. The second factor fades the wisp from about 0.64 at
                // the bottom to 0.1 at the top.
                const float alpha = std::max(0.0f, 1.0f - d * d) * (0.65f - 0.55f * rise);
                // The + 1 skips cell 0, which holds the floor tile.
                atlas->SetPixel(CELL * (frame + 1) + x, y, Pack(1, 1, 1, alpha));
            }
        }
    }
    return atlas;
}

std::array<Engine::Vector2, 4> CellUvs(int32_t cell, int32_t cells) {
    // Cell 2 of 4 covers u from 0.5 to 0.75. The corners are listed in the same order as the
    // vertices in Quad; changing one order without the other would twist the picture.
    const float u0 = static_cast<float>(cell) / static_cast<float>(cells);
    const float u1 = static_cast<float>(cell + 1) / static_cast<float>(cells);
    return {{{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}};
}

Engine::MeshRef Quad(const char* name, float width, float height, int32_t cell) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    const Engine::Vector3 vertices[] = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
    const auto uvs = CellUvs(cell, CELLS);
    mesh->SetVertices(vertices);
    mesh->SetUv(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

} // namespace

void SteamPuffs::OnFrame() {
    Engine::SceneObject* object = combinedObject.Get();
    Common::CombinedMesh* combined = object ? object->GetComponent<Common::CombinedMesh>() : nullptr;
    // Nothing is animated until the mesh and the handle have been supplied. The frameCount test
    // also keeps the modulo below from dividing by zero.
    if (!combined || !handle || frameCount <= 0) {
        return;
    }
    elapsed += Engine::Time::DeltaTime();
    // With 3 frames at 4 per second, an elapsed time of 1.3 gives 5, and 5 % 3 shows frame 2.
    const auto now = static_cast<int32_t>(elapsed * framesPerSecond) % frameCount;
    // The picture changes far less often than the screen is drawn, so the UVs are rewritten only
    // on a new frame.
    if (now == frame) {
        return;
    }
    frame = now;
    const auto uvs = CellUvs(firstCell + frame, cellCount);
    combined->SetUvs(*handle, uvs);
}

void BuildStallScenery(Engine::Scene& scene, int32_t sortingOrder) {
    Engine::SceneObject& root = scene.CreateObject("StallScenery");
    root.AddComponent<Engine::MeshFilter>();
    auto& renderer = root.AddComponent<Engine::MeshRenderer>();
    renderer.sortingOrder = sortingOrder;
    auto& combined = root.AddComponent<Common::CombinedMesh>();
    auto material = std::make_shared<Engine::Material>(Engine::Material::NO_CULLING_TRANSPARENT);
    material->SetMainTexture(MakeAtlas());
    combined.SetMaterial(material);

    // The parts only give their places: they are baked once and need no renderer of their own.
    const Engine::MeshRef tile = Quad("FloorTile", TILE_WIDTH, TILE_HEIGHT, 0);
    for (int i = 0; i < TILES; ++i) {
        Engine::SceneObject& part = scene.CreateObject("FloorTile" + std::to_string(i));
        part.GetTransform().SetParent(&root.GetTransform(), false);
        // Centres the row on x = 0: tile 0 lies at -4 * 0.6 = -2.4 and tile 8 at 2.4. The spacing
        // equals the tile width, so neighbours meet without a gap.
        part.GetTransform().SetPosition(
            {(static_cast<float>(i) - (TILES - 1) * 0.5f) * TILE_WIDTH, FLOOR_Y, 0});
        combined.Add(part.GetTransform(), tile);
    }
    Engine::SceneObject& steam = scene.CreateObject("PotSteam");
    steam.GetTransform().SetParent(&root.GetTransform(), false);
    steam.GetTransform().SetPosition(STEAM_POSITION);
    // Starts on cell 1, the first steam frame. The handle is kept because it is the only way
    // SteamPuffs can address this quad within the combined mesh.
    auto steamHandle = combined.Add(steam.GetTransform(), Quad("Steam", 0.5f, 0.6f, 1));
    combined.Build();

    auto& puffs = root.AddComponent<SteamPuffs>();
    puffs.combinedObject = root;
    puffs.handle = std::move(steamHandle);
    puffs.cellCount = CELLS;
    // One less than the cells, as the floor tile is not a frame. Using CELLS here would run the
    // UVs past the end of the atlas.
    puffs.frameCount = CELLS - 1;
}

void BuildStallPosts(Engine::Scene& scene, int32_t sortingOrder) {
    using Content::PorridgeArt;
    const PorridgeArt& art = Content::GetPorridgeArt();
    // The posts' place in the background's pixels (from its top left), in world units.
    const Engine::Vector3 left =
        Engine::ReferenceLayout::WorldOfCanvas(Engine::ReferenceLayout::CanvasOfScreen(
            {PorridgeArt::POST_WIDTH / 2, (PorridgeArt::POST_TOP + PorridgeArt::POST_BOTTOM) / 2}));
    const float x = left.x;
    const float y = left.y;
    for (size_t i = 0; i < art.stallPosts.size(); ++i) {
        Engine::SceneObject& post = scene.CreateObject(i == 0 ? "StallPost.Left" : "StallPost.Right");
        // Only the left post's place is worked out; the right one mirrors it about x = 0 at the
        // same height.
        post.GetTransform().SetPosition({i == 0 ? x : -x, y, 0});
        auto& renderer = post.AddComponent<Engine::SpriteRenderer>();
        renderer.sprite = art.stallPosts[i];
        renderer.sortingOrder = sortingOrder;
    }
}

} // namespace Game
