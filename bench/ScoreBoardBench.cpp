// Opening and closing the high-score board of a game with ten plays: its rows drawn from the pool and
// filled, beside the same rows made from their template and destroyed. The pooled board makes no scene
// object after its first opening.

#include "AllocationCounter.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/ScoreTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each pass of the benchmark builds a fresh BoardScene and runs this many openings by each of two
// routes, first through the pooled board and then by making and destroying rows. The benchmark's
// own time covers both routes together, along with the last frame and the scene's teardown, so the
// comparison is in the counters, which are clocked separately. One untimed opening and a frame
// must come first, since the live object count taken after them is the baseline for the pooled
// route.
constexpr int OPENINGS = 100;

class BoardScene {
public:
    BoardScene() {
        // Set before the score table is touched, because the lines below clear it and fill it with
        // made-up plays.
        Engine::DataFolders::SetPersistent(std::filesystem::temp_directory_path() / "lugaw-score-bench");
        // The shared table is the runtime's.
        runtime = std::make_unique<Engine::Runtime>(platform);
        Game::ScoreTable& table = Game::ScoreTable::Shared();
        table.Clear();
        // Scores run from 10 down to 1, so the plays are added best first.
        for (int i = 0; i < 10; ++i) {
            table.Add("Voter", "Player " + std::to_string(i), 10 - i, "2026-01-01");
        }
        // The callback stores board and rows through this, so both are null until the scene has
        // been built, and the object must stay at its address.
        runtime->RegisterScene("Bench", [this](Engine::Scene& scene) {
            Engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Engine::UiCanvas>();
            canvas.AddComponent<Engine::UiRect>().size = {540, 960};
            board = &Game::ScoreBoardBuilding::AddBoard(scene, canvas, "Board", {0, 300}, "Voter");
            rows = &scene.CreateObject("MadeRows");
            rows->GetTransform().SetParent(&canvas.GetTransform(), false);
        });
        runtime->Start("Bench");
        runtime->Step();
    }
    ~BoardScene() {
        // The table has to be emptied while the runtime that holds it still exists, hence before
        // the reset.
        Game::ScoreTable::Shared().Clear();
        runtime.reset();
    }

    void OpenPooled() { board->Open(); }
    void ClosePooled() { board->Close(); }

    // Makes ten rows, one for each stored play, but writes no scores into them. Every call needs a
    // CloseMade after it, or the rows pile up in made.
    void OpenMade() {
        for (int i = 0; i < 10; ++i) {
            made.push_back(
                &Engine::MakeFromTemplate(Game::ScoreBoardBuilding::RowTemplate(), &rows->GetTransform()));
        }
    }
    void CloseMade() {
        for (Engine::SceneObject* row : made) {
            Engine::Destroy(*row);
        }
        // Emptied at once, so a later call can't destroy the same row twice.
        made.clear();
    }
    void EndFrame() { runtime->Step(); }

private:
    // Declared ahead of runtime, which is constructed from it and must go first. The plain
    // pointers below own nothing; they refer to objects of the running scene.
    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    Game::ScoreBoard* board = nullptr;
    Engine::SceneObject* rows = nullptr;
    std::vector<Engine::SceneObject*> made;
};

using Clock = std::chrono::steady_clock;

double NanosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// The first opening of a fresh scene fills the pool and is left out of the per-opening figures.
void BM_ScoreBoardOpenAndClose(benchmark::State& state) {
    double pooledNanoseconds = 0.0;
    double madeNanoseconds = 0.0;
    uint64_t pooledAllocations = 0;
    uint64_t madeAllocations = 0;
    int64_t newObjectsAfterFirst = 0;
    int64_t openings = 0;
    for (auto _ : state) {
        // Building the scene and the first opening are kept out of the benchmark's time as well as
        // out of the counters.
        state.PauseTiming();
        BoardScene scene;
        scene.OpenPooled();
        scene.ClosePooled();
        scene.EndFrame();
        const uint32_t liveAfterFirst = Engine::Object::LiveCount();
        state.ResumeTiming();

        uint64_t allocationsBefore = Bench::AllocationCount();
        Clock::time_point start = Clock::now();
        for (int i = 0; i < OPENINGS; ++i) {
            scene.OpenPooled();
            scene.ClosePooled();
        }
        pooledNanoseconds += NanosecondsSince(start);
        pooledAllocations += Bench::AllocationCount() - allocationsBefore;
        // Taken before any row is made by hand, so only the pooled route can change it. Zero means
        // 100 openings left no extra object alive; the signed arithmetic lets a drop show as a
        // negative number instead of wrapping round.
        newObjectsAfterFirst += static_cast<int64_t>(Engine::Object::LiveCount()) - liveAfterFirst;

        allocationsBefore = Bench::AllocationCount();
        start = Clock::now();
        // No frame runs between openings, so 100 * 10 = 1000 rows are made and destroyed before
        // the next EndFrame.
        for (int i = 0; i < OPENINGS; ++i) {
            scene.OpenMade();
            scene.CloseMade();
        }
        madeNanoseconds += NanosecondsSince(start);
        madeAllocations += Bench::AllocationCount() - allocationsBefore;
        // Stands after the made figures are taken, so the work of this frame isn't charged to
        // either route.
        scene.EndFrame();
        // Both routes run the same number of openings, so one total divides both: three passes
        // give 300.
        openings += OPENINGS;
    }
    const auto perOpening = [&](double value) { return value / static_cast<double>(openings); };
    state.counters["pooled_ns_per_open"] = perOpening(pooledNanoseconds);
    state.counters["pooled_allocs_per_open"] = perOpening(static_cast<double>(pooledAllocations));
    // A total over all passes, not a figure per opening, so even a single leftover object stays
    // visible.
    state.counters["new_objects_after_first"] = static_cast<double>(newObjectsAfterFirst);
    state.counters["made_ns_per_open"] = perOpening(madeNanoseconds);
    state.counters["made_allocs_per_open"] = perOpening(static_cast<double>(madeAllocations));
}
BENCHMARK(BM_ScoreBoardOpenAndClose)->Unit(benchmark::kMillisecond);

} // namespace
