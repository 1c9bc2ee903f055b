// A whole porridge play, headless, driven by a script, and the cost of one steady play frame.
#include "AllocationCounter.h"
#include "PlayedSaveFolder.h"

#include "App/BootScene.h"
#include "App/Script.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Game/StartupHooks.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>
#include <string>

namespace {

// Start, then serve the fixed first order and keep trying bowls until the 120 seconds are over.
std::string PlayScript() {
    // The explicit waits of the whole script add up to 4.2 + 40 * 2 + 20 = 104.2 seconds.
    std::string text = "tap StartButton\nwait 4.2\n";
    for (int i = 0; i < 40; ++i) {
        text += "tap Source.PaperBowl\ntap Source.Lugaw\ntap Source.Kalamansi\ndrag Bowl *Customer*\n"
                "drag Bowl TrashBin\nwait 2\n";
    }
    text += "wait 20\nexpect TimeBar value 1\n";
    return text;
}

void BM_PorridgeFullPlay(benchmark::State& state) {
    Game::RegisterStartupHooks();
    std::string error;
    auto script = App::ParseScript(PlayScript(), "bench", error);
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        Engine::HeadlessPlatform platform;
        platform.SetMixing(false); // as the app's headless runs: nothing listens
        UsePlayedSaveFolder();
        Engine::Runtime runtime(platform);
        App::BootScene::Register(runtime, {"Porridge", false, std::nullopt});
        std::clock_t begin = std::clock();
        runtime.Start(App::BootScene::NAME);
        while (runtime.HasPendingSceneLoads()) {
            runtime.Step();
        }
        std::ostringstream out;
        std::ostringstream err;
        App::ScriptRunner runner(runtime, platform, out);
        if (runner.Run(*script, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        cpuSeconds += static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
        state.counters["frames"] = static_cast<double>(Engine::Time::FrameCount());
        state.counters["game_seconds"] = Engine::Time::TimeSinceStart();
    }
    state.counters["cpu_seconds_per_play"] = cpuSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PorridgeFullPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of play once everything is warm: a customer walking or waiting, the timer running, the
// input layers (world, HUD, pause menu) on their stack and the world's input processor driven, its sound
// played on but not mixed, as nothing listens to a headless run. With argument 1 the input layers are taken
// out of the scene first: the frame as it was before the play had them; with argument 2 the sound is mixed
// as for a device (the window mixes each frame's sound as it shows the frame).
void BM_PorridgeSteadyFrame(benchmark::State& state) {
    Game::RegisterStartupHooks();
    Engine::HeadlessPlatform platform;
    platform.SetMixing(state.range(0) == 2);
    UsePlayedSaveFolder();
    Engine::Runtime runtime(platform);
    App::BootScene::Register(runtime, {"Porridge", false, std::nullopt});
    runtime.Start(App::BootScene::NAME);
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
    const bool withoutLayers = state.range(0) == 1;
    if (withoutLayers) {
        for (const char* name : {"GameLayer", "HudLayer", "InputLayers", "PauseControl", "PauseCanvas",
                                 "InputProcessorManager"}) {
            if (Engine::SceneObject* object = Engine::FindActiveObject(name)) {
                Engine::Destroy(*object);
            }
        }
        for (int i = 0; i < 10; ++i) {
            runtime.Step();
        }
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        uint64_t before = Bench::AllocationCount();
        runtime.Step();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.SetLabel(withoutLayers         ? "without input layers"
                   : state.range(0) == 2 ? "with input layers and processors, sound mixed"
                                         : "with input layers and processors");
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_PorridgeSteadyFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(3000);

} // namespace
