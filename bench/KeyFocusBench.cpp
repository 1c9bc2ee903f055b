// A frame of the chooser with the keyboard's focus ring shown (the ring's control checked in reach, the
// ring drawn), beside its peer, the same frame with the ring hidden; and the frame of a Tab, which
// walks every control in reach and orders them. Each with its allocations once warm.

#include "AllocationCounter.h"
#include "PlayedSaveFolder.h"

#include "App/BootScene.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/FrameBuilder.h"
#include "Engine/Ui/UiKeyFocus.h"
#include "Game/StartupHooks.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class ChooserRun {
public:
    ChooserRun() {
        UsePlayedSaveFolder();
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        App::BootScene::Register(*runtime, {"", false, std::nullopt});
        runtime->Start(App::BootScene::NAME);
        while (runtime->HasPendingSceneLoads()) {
            runtime->Step();
        }
    }

    // A frame as the window runs it: the frame's steps, then its draw list.
    void Frame() {
        runtime->Step();
        Engine::FrameBuilder::Build(list);
    }

    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::DrawList list;
};

void ChooserFrame(benchmark::State& state, bool ring) {
    ChooserRun run;
    if (ring) {
        run.platform.PressKey(Engine::Key::Tab);
    }
    for (int i = 0; i < 10; ++i) {
        run.Frame();
    }
    if ((Engine::UiKeyFocus::RingObject() != nullptr) != ring) {
        state.SkipWithError("the ring is not as asked");
        return;
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        run.Frame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_ChooserFrameWithFocusRing(benchmark::State& state) {
    ChooserFrame(state, true);
}
BENCHMARK(BM_ChooserFrameWithFocusRing)->Unit(benchmark::kMicrosecond);

void BM_ChooserFrameWithoutFocusRing(benchmark::State& state) {
    ChooserFrame(state, false);
}
BENCHMARK(BM_ChooserFrameWithoutFocusRing)->Unit(benchmark::kMicrosecond);

// A frame in which Tab moves the ring: the controls in reach found and put in order.
void BM_ChooserFrameOfATab(benchmark::State& state) {
    ChooserRun run;
    for (int i = 0; i < 10; ++i) {
        run.platform.PressKey(Engine::Key::Tab);
        run.Frame();
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        run.platform.PressKey(Engine::Key::Tab);
        const uint64_t before = Bench::AllocationCount();
        run.Frame();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_ChooserFrameOfATab)->Unit(benchmark::kMicrosecond);

} // namespace
