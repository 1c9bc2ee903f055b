// Opening and closing a board of ten rows: rows drawn from the pool and returned, beside the same rows
// made from their template and destroyed. The pooled board makes no scene object after its first
// opening.

#include "AllocationCounter.h"

#include "Common.Components/Grid/GridContainer.h"
#include "Common.Components/Grid/GridRow.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiLayoutElement.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Engine/Ui/UiVerticalLayout.h"
#include "Swarm/SwarmItem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures filling and emptying one board of rows in two ways and reports time and allocations for
// both. A BoardScene holds a headless runtime with a pool, a canvas and a grid. The benchmark
// builds a fresh one per iteration, warms the pool with one cycle, then runs the pooled cycles and
// after them the made cycles on the same board. An opening needs its matching close before the
// next one, or rows pile up on the board. Totals gather over the iterations and are divided by the
// number of openings at the end.
constexpr int ROWS = 10;
constexpr int OPENINGS = 100;

// A row as a score board has it: a striped background, a name and a score.
void BuildRow(Engine::SceneObject& root) {
    root.AddComponent<SwarmItem>();
    root.AddComponent<Engine::UiRect>();
    root.AddComponent<Engine::UiLayoutElement>().minHeight = 48.0f;
    auto& row = root.AddComponent<Common::GridRow>();
    row.background = root.AddComponent<Engine::UiImage>();
    for (const char* part : {"Name", "Score"}) {
        Engine::SceneObject& label = Engine::CreateObject(part);
        label.GetTransform().SetParent(&root.GetTransform(), false);
        label.AddComponent<Engine::UiRect>();
        label.AddComponent<Engine::UiText>();
    }
}

class BoardScene {
public:
    // The template holds BuildRow as its recipe, and the pool and OpenMade share this one
    // template, so both ways work with the same kind of row.
    BoardScene() : rowTemplate("ScoreRow", &BuildRow) {
        runtime = std::make_unique<Engine::Runtime>(platform);
        // The callback sets board and grid, which stay null until the scene is built. It captures
        // this, and the pool's config points at rowTemplate, so a BoardScene has to stay where it
        // was constructed.
        runtime->RegisterScene("Bench", [this](Engine::Scene& scene) {
            Engine::SceneObject& pools = scene.CreateObject("Pools");
            auto& items = pools.AddComponent<Common::SelfManagingSwarmItemManager>();
            PrefabItem config;
            config.prefab = &rowTemplate;
            items.itemPrefabs = {config};
            auto& pool = pools.AddComponent<Common::PrefabManager>();
            pool.itemManager = items;

            Engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Engine::UiCanvas>();
            canvas.AddComponent<Engine::UiRect>().size = {540, 960};
            board = &scene.CreateObject("ScoreBoard");
            board->GetTransform().SetParent(&canvas.GetTransform(), false);
            board->AddComponent<Engine::UiRect>();
            board->AddComponent<Engine::UiVerticalLayout>();
            grid = &board->AddComponent<Common::GridContainer>();
            grid->gridRowPool = pool;
            // The same text as the name given to rowTemplate in the constructor; change the two
            // together.
            grid->gridRowPrefabName = "ScoreRow";
        });
        runtime->Start("Bench");
        for (int i = 0; i < ROWS; ++i) {
            // Gives Play0 to Play9. The ids are built once here, so making these strings adds
            // nothing to the measured openings.
            ids[static_cast<size_t>(i)] = "Play" + std::to_string(i);
        }
    }

    void OpenPooled() {
        for (const std::string& id : ids) {
            benchmark::DoNotOptimize(grid->AddRow(id));
        }
    }
    void ClosePooled() { grid->Clear(); }

    void OpenMade() {
        for (const std::string& id : ids) {
            // The row goes under the same board object that carries the grid, so the layout
            // component there has made rows as children just as the scene is set up for pooled
            // ones.
            Engine::SceneObject& row = Engine::MakeFromTemplate(rowTemplate, &board->GetTransform());
            // The lookup finds a GridRow because BuildRow puts one on the template's root. The id
            // is passed by hand here, while on the pooled side it goes in through AddRow.
            row.GetComponent<Common::GridRow>()->Init(id);
            made.push_back(&row);
        }
    }
    void CloseMade() {
        for (Engine::SceneObject* row : made) {
            Engine::Destroy(*row);
        }
        // The pointers refer to destroyed rows by now and must not be used again. Clearing keeps
        // the vector's capacity, so later openings of the same scene do not grow it again.
        made.clear();
    }

    // Closes the holes that destroyed components leave in the frame order, as every real frame does.
    void EndFrame() { runtime->Step(); }

private:
    Engine::HeadlessPlatform platform;
    Engine::ObjectTemplate rowTemplate;
    // Declared after platform and rowTemplate, so it is destroyed before them; the runtime was
    // given the platform by reference and its scene points at the template.
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::SceneObject* board = nullptr;
    Common::GridContainer* grid = nullptr;
    std::array<std::string, ROWS> ids;
    std::vector<Engine::SceneObject*> made;
};

using Clock = std::chrono::steady_clock;

double NanosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Each iteration opens and closes the board OPENINGS times both ways; the first pooled opening of a
// fresh scene is left out of the per-opening figures, as it fills the pool.
void BM_GridOpenAndCloseTenRows(benchmark::State& state) {
    double pooledNanoseconds = 0.0;
    double madeNanoseconds = 0.0;
    uint64_t pooledAllocations = 0;
    uint64_t madeAllocations = 0;
    int64_t newObjectsAfterFirst = 0;
    int64_t openings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BoardScene scene;
        scene.OpenPooled();
        scene.ClosePooled();
        scene.EndFrame();
        // Taken after the warm-up cycle and before any row is made from the template, so the later
        // difference shows what the pooled cycles alone left alive.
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
        // Widened to a signed type before subtracting, so a drop in live objects gives a negative
        // number instead of wrapping round.
        newObjectsAfterFirst += static_cast<int64_t>(Engine::Object::LiveCount()) - liveAfterFirst;

        allocationsBefore = Bench::AllocationCount();
        start = Clock::now();
        for (int i = 0; i < OPENINGS; ++i) {
            scene.OpenMade();
            scene.CloseMade();
        }
        madeNanoseconds += NanosecondsSince(start);
        madeAllocations += Bench::AllocationCount() - allocationsBefore;
        // Runs after both figures are taken. The made half destroys 100 times 10, or 1000, rows
        // without a frame between, and this step's cost stays out of the counters, though the
        // library's own timer is still running.
        scene.EndFrame();
        openings += OPENINGS;
    }
    // Reads openings by reference after the loop: 3 iterations give 3 times 100, so the totals are
    // divided by 300.
    const auto perOpening = [&](double value) { return value / static_cast<double>(openings); };
    state.counters["pooled_ns_per_open"] = perOpening(pooledNanoseconds);
    state.counters["pooled_allocs_per_open"] = perOpening(static_cast<double>(pooledAllocations));
    // A plain total over the iterations, not a figure per opening, so even one extra object stays
    // visible.
    state.counters["new_objects_after_first"] = static_cast<double>(newObjectsAfterFirst);
    state.counters["made_ns_per_open"] = perOpening(madeNanoseconds);
    state.counters["made_allocs_per_open"] = perOpening(static_cast<double>(madeAllocations));
}
BENCHMARK(BM_GridOpenAndCloseTenRows)->Unit(benchmark::kMillisecond);

} // namespace
