// A warm play frame of each game with its scenery meshes, stepped and drawn offscreen at 1080 x 1920,
// beside the same frame with the scenery switched off. The zoom punch runs now and then.
#include "AllocationCounter.h"
#include "PlayedSaveFolder.h"

#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Game/Shared/ZoomPunch.h"
#include "Game/StartupHooks.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// The benchmark boots the app's own scene, lets a short script start the play, then steps and
// draws frames by hand. Its two arguments choose the game and whether the scenery stays active, so
// the cases pair up for comparison. Platform and renderer take the same size, and warm-up frames
// with punches come before the counters are read.
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// state.range(0): 0 the porridge game, 1 the voter game; state.range(1): 1 with the scenery meshes.
void BM_PlayFrameWithScenery(benchmark::State& state) {
    const bool voter = state.range(0) == 1;
    const bool scenery = state.range(1) == 1;
    Game::RegisterStartupHooks();
    Engine::HeadlessPlatform platform;
    platform.SetScreenSize(WIDTH, HEIGHT);
    // Comes before the runtime is built, so that the boot already works with the benchmark's save
    // folder.
    UsePlayedSaveFolder();
    Engine::Runtime runtime(platform);
    App::BootScene::Register(runtime, {voter ? "Voter" : "Porridge", false, std::nullopt});
    runtime.Start(App::BootScene::NAME);
    // The script taps a button of the loaded scene, so it has to wait until no load is pending.
    while (runtime.HasPendingSceneLoads()) {
        runtime.Step();
    }
    std::string error;
    auto warmUp = App::ParseScript("frames 5\ntap StartButton\nwait 6\n", "bench", error);
    std::ostringstream out;
    std::ostringstream err;
    if (App::ScriptRunner(runtime, platform, out).Run(*warmUp, err) != 0) {
        state.SkipWithError(err.str().c_str());
        return;
    }
    // Done after the script, so both cases go through the same start of play. A name that isn't
    // found in the running game is passed over.
    if (!scenery) {
        for (const char* name : {"StallScenery", "Bunting", "SkyClouds"}) {
            if (Engine::SceneObject* object = Engine::FindActiveObject(name)) {
                object->SetActive(false);
            }
        }
    }
    auto* punch = Engine::FindActiveObject("Main Camera")->GetComponent<Game::ZoomPunch>();
    Engine::OffscreenRenderer renderer(WIDTH, HEIGHT);
    // Punches fall on frames 0 and 20, so the effect has already run twice before anything is
    // counted.
    for (int i = 0; i < 40; ++i) {
        if (i % 20 == 0) {
            punch->Punch();
        }
        runtime.Step();
        renderer.RenderScene();
    }
    // The renderer's total already holds the 40 warm-up frames; subtracting this leaves the
    // measured ones.
    const uint64_t callsBefore = renderer.GetStats().geometryCalls;
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // With 300 iterations this punches 15 times, at frames 0, 20 and so on up to 280. The call
        // itself stands outside the allocation count, but the frames it affects are inside.
        if (frames % 20 == 0) {
            punch->Punch();
        }
        const uint64_t before = Bench::AllocationCount();
        runtime.Step();
        renderer.RenderScene();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["geometry_calls_per_frame"] =
        static_cast<double>(renderer.GetStats().geometryCalls - callsBefore) / static_cast<double>(frames);
}
// The first argument is the game, the second the scenery. The fixed iteration count gives each
// case the same number of punches, which keeps the averages comparable.
BENCHMARK(BM_PlayFrameWithScenery)
    ->ArgNames({"voter", "scenery"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace
