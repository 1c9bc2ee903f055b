// Meshes in a frame: a combined mesh of 1000 quads beside the same 1000 quads as sprites, a warm frame
// of a scene with every kind of mesh (counting its allocations), and skinning a merged mesh of 100 parts
// beside baking the same parts into a combined mesh again.
#include "AllocationCounter.h"

#include "Common.Components/Rendering/CombinedMesh.h"
#include "Common.Components/Rendering/MeshMerger.h"
#include "Common.Components/Rendering/ProceduralTexturedQuad.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/SkinnedMeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each benchmark builds its own Scene, fills it with quads and measures only the body of its state
// loop, so making objects and the first draws stay out of the figures. The two 1000-quad
// benchmarks only redraw a still scene, while the mesh scene benchmark also turns its flags and
// steps the runtime in every pass. The last two share Parts, which prepares the same hundred quads
// both as a merged mesh and as a combined mesh, and each then exercises one of them without
// drawing.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The low byte grows with x and the next one with y. The largest value is 31 * 8 = 248, so neither
// spills into its neighbour; pixel (1, 2) becomes 0xFF001008.
Engine::TextureRef Tile() {
    auto t = std::make_shared<Engine::Texture>("Tile", 32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            t->SetPixel(x, y,
                        0xFF000000u | static_cast<uint32_t>(x * 8) | (static_cast<uint32_t>(y * 8) << 8));
        }
    }
    return t;
}

// The argument is half a side: 0.09 gives a quad 0.18 wide, which leaves a gap of 0.02 between
// neighbours on the 0.2 grid of Scene::Place. Both triangles share the diagonal from corner 0 to
// corner 2 and wind the same way, so they face the same side.
Engine::MeshRef Quad(float half) {
    auto mesh = std::make_shared<Engine::Mesh>("Quad");
    const Engine::Vector3 vertices[] = {
        {-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    const Engine::Vector2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    return mesh;
}

// A headless runtime with a 540 x 960 camera showing 9.6 units high (100 pixels a unit).
struct Scene {
    // Must stay above runtime, which is constructed from it. Members are destroyed in reverse
    // order, so the platform outlives the runtime.
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime{platform};
    Engine::TextureRef tile = Tile();

    Scene() {
        // The registered scene is empty because the benchmarks create their objects themselves
        // once Start has run.
        runtime.RegisterScene("Bench", [](Engine::Scene&) {});
        runtime.Start("Bench");
        Engine::SceneObject& cameraObject = runtime.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        // Half the visible height: 2 * 4.8 = 9.6 units over 960 pixels.
        camera.orthographicSize = 4.8f;
        camera.isMain = true;
    }

    // The i-th of 1000 places: a grid of 25 x 40 tiles of 0.2 units over the picture.
    static Engine::Vector3 Place(int i) {
        // The remainder picks the column and the quotient the row. Place 0 is (-2.5, -4.0) and
        // place 999, column 24 of row 39, is (2.3, 3.8), so the whole grid lies inside the 5.4 x
        // 9.6 view.
        return {-2.5f + 0.2f * static_cast<float>(i % 25), -4.0f + 0.2f * static_cast<float>(i / 25), 0};
    }
};

void ReportFrames(benchmark::State& state, const Engine::OffscreenRenderer& renderer) {
    // The call count runs on over the renderer's whole life, so the divisor adds the one frame
    // that both callers draw before their loop: 100 iterations are 101 frames. A caller with a
    // longer warm-up would need another divisor.
    state.counters["geometry_calls_per_frame"] =
        static_cast<double>(renderer.GetStats().geometryCalls) / static_cast<double>(state.iterations() + 1);
}

void BM_Combined1000QuadsFrame(benchmark::State& state) {
    Scene scene;
    auto& combined = scene.runtime.CreateObject("Floor").AddComponent<Common::CombinedMesh>();
    combined.Owner().AddComponent<Engine::MeshFilter>();
    combined.Owner().AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(scene.tile);
    combined.SetMaterial(material);
    const Engine::MeshRef quad = Quad(0.09f);
    // The owners carry no renderer; each only lends its transform to place the shared quad in the
    // combined mesh.
    for (int i = 0; i < 1000; ++i) {
        Engine::SceneObject& owner = scene.runtime.CreateObject("Tile");
        owner.GetTransform().SetPosition(Scene::Place(i));
        combined.Add(owner.GetTransform(), quad);
    }
    // Baked once, ahead of the loop, so the figure is for drawing the finished mesh.
    // BM_Rebake100PartsAsCombinedMesh measures the baking.
    combined.Build();
    Engine::OffscreenRenderer renderer(WIDTH, HEIGHT);
    renderer.RenderScene();
    for (auto _ : state) {
        renderer.RenderScene();
    }
    ReportFrames(state, renderer);
}
BENCHMARK(BM_Combined1000QuadsFrame)->Unit(benchmark::kMillisecond);

void BM_Sprites1000QuadsFrame(benchmark::State& state) {
    Scene scene;
    // Pixels per unit, chosen so that the 32-pixel tile comes out 0.18 units wide, the size of
    // Quad(0.09f). Both benchmarks thus cover the same area of the picture.
    auto sprite = Engine::Sprite::Whole(scene.tile, 32.0f / 0.18f);
    for (int i = 0; i < 1000; ++i) {
        Engine::SceneObject& object = scene.runtime.CreateObject("Tile");
        object.GetTransform().SetPosition(Scene::Place(i));
        object.AddComponent<Engine::SpriteRenderer>().sprite = sprite;
    }
    Engine::OffscreenRenderer renderer(WIDTH, HEIGHT);
    renderer.RenderScene();
    for (auto _ : state) {
        renderer.RenderScene();
    }
    ReportFrames(state, renderer);
}
BENCHMARK(BM_Sprites1000QuadsFrame)->Unit(benchmark::kMillisecond);

// A step of the frame loop and a drawn frame of a scene with a combined mesh, a merged (skinned) mesh
// whose parts move, a textured quad and a plain mesh renderer.
void BM_MeshSceneWarmFrame(benchmark::State& state) {
    Scene scene;
    auto& combined = scene.runtime.CreateObject("Counter").AddComponent<Common::CombinedMesh>();
    combined.Owner().AddComponent<Engine::MeshFilter>();
    combined.Owner().AddComponent<Engine::MeshRenderer>();
    const Engine::MeshRef quad = Quad(0.09f);
    for (int i = 0; i < 200; ++i) {
        Engine::SceneObject& owner = scene.runtime.CreateObject("Tile");
        owner.GetTransform().SetPosition(Scene::Place(i));
        combined.Add(owner.GetTransform(), quad);
    }
    combined.Build();
    Engine::SceneObject& bunting = scene.runtime.CreateObject("Bunting");
    std::vector<Engine::Transform*> flags;
    for (int i = 0; i < 30; ++i) {
        Engine::SceneObject& flag = scene.runtime.CreateObject("Flag");
        flag.GetTransform().SetParent(&bunting.GetTransform());
        // Places 500 to 529 are rows 20 and 21 of the grid, clear of the 200 combined tiles in
        // rows 0 to 7.
        flag.GetTransform().SetPosition(Scene::Place(500 + i));
        flag.AddComponent<Engine::MeshFilter>().SetMesh(quad);
        flag.AddComponent<Engine::MeshRenderer>();
        flags.push_back(&flag.GetTransform());
    }
    // Added last, when the flags already hang under the bunting and have their meshes. Parts keeps
    // the same order.
    bunting.AddComponent<Common::MeshMerger>();
    Engine::SceneObject& background = scene.runtime.CreateObject("Background");
    background.AddComponent<Engine::MeshFilter>();
    background.AddComponent<Engine::MeshRenderer>();
    background.AddComponent<Common::ProceduralTexturedQuad>().texture = scene.tile;
    // Matches the camera's view of 5.4 x 9.6 units. At z = 1 it lies farther from the camera at z
    // = -10 than the tiles at z = 0.
    background.GetTransform().SetLocalScale({5.4f, 9.6f, 1});
    background.GetTransform().SetPosition({0, 0, 1});

    Engine::OffscreenRenderer renderer(WIDTH, HEIGHT);
    // Three full frames run before counting starts, so allocations made on first use don't weigh
    // on the average.
    for (int i = 0; i < 3; ++i) {
        scene.runtime.Step();
        renderer.RenderScene();
    }
    uint64_t allocations = 0;
    float angle = 0.0f;
    for (auto _ : state) {
        // The angle changes in every pass, so no frame repeats the pose of the one before it.
        angle += 1.0f;
        // Read before the flags turn, so the count takes in the transform changes as well as the
        // step and the draw.
        const uint64_t before = Bench::AllocationCount();
        for (Engine::Transform* flag : flags) {
            flag->SetLocalEulerAngles({0, 0, angle});
        }
        scene.runtime.Step();
        renderer.RenderScene();
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MeshSceneWarmFrame)->Unit(benchmark::kMillisecond);

// The pointers refer to objects owned by scene, so they are good only as long as this struct
// lives.
struct Parts {
    Scene scene;
    std::vector<Engine::Transform*> transforms;
    Engine::SkinnedMeshRenderer* skinned = nullptr;
    Common::CombinedMesh* combined = nullptr;

    Parts() {
        Engine::SceneObject& root = scene.runtime.CreateObject("Parts");
        const Engine::MeshRef quad = Quad(0.09f);
        for (int i = 0; i < 100; ++i) {
            Engine::SceneObject& part = scene.runtime.CreateObject("Part");
            part.GetTransform().SetParent(&root.GetTransform());
            // Steps of seven spread the parts over the grid; the last is place 693, column 18 of
            // row 27.
            part.GetTransform().SetPosition(Scene::Place(i * 7));
            part.AddComponent<Engine::MeshFilter>().SetMesh(quad);
            transforms.push_back(&part.GetTransform());
        }
        auto& merger = root.AddComponent<Common::MeshMerger>();
        combined = &scene.runtime.CreateObject("Combined").AddComponent<Common::CombinedMesh>();
        combined->Owner().AddComponent<Engine::MeshFilter>();
        combined->Owner().AddComponent<Engine::MeshRenderer>();
        for (Engine::Transform* t : transforms) {
            combined->Add(*t, quad);
        }
        // The merged renderer is fetched only after a frame has run with the merger in the scene.
        // The combined mesh is left unbuilt here, as the rebake benchmark calls Build itself.
        scene.runtime.Step();
        skinned = merger.MergedRenderer();
    }
};

void BM_Skin100Parts(benchmark::State& state) {
    Parts parts;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 1.0f;
        // One part turns per pass, in rotation: the first pass turns part 1 and the hundredth part
        // 0. Skin therefore starts from a changed pose each time.
        parts.transforms[static_cast<size_t>(angle) % 100]->SetLocalEulerAngles({0, 0, angle});
        parts.skinned->Skin();
        // Marks the result as used, so the compiler can't drop the work that produced it.
        benchmark::DoNotOptimize(parts.skinned->SkinnedVertices().data());
    }
}
BENCHMARK(BM_Skin100Parts)->Unit(benchmark::kMicrosecond);

void BM_Rebake100PartsAsCombinedMesh(benchmark::State& state) {
    Parts parts;
    for (auto _ : state) {
        // No part moves between passes; Build is called outright, so each pass asks for the bake
        // again over the same input.
        parts.combined->Build();
        benchmark::DoNotOptimize(parts.combined->GetMesh().get());
    }
}
BENCHMARK(BM_Rebake100PartsAsCombinedMesh)->Unit(benchmark::kMicrosecond);

} // namespace
