// Handing out and returning a pooled item, beside making and destroying a scene object from the same
// template: the cost that the pool saves during play, and proof that a warm pool allocates nothing.

#include "AllocationCounter.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Swarm/SwarmItem.h"
#include "Swarm/SwarmItemManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Stand-ins for what a customer carries: a few components with enable and disable steps.
class Looks : public Engine::Component {
public:
    int shown = 0;

protected:
    void OnEnabled() override { ++shown; }
    void OnDisabled() override { --shown; }
};

class Walker : public Engine::Component {
public:
    float speed = 1.0f;
};

// A template of a root and one child, each with components, like a customer with its face.
void BuildCustomer(Engine::SceneObject& root) {
    root.AddComponent<SwarmItem>();
    root.AddComponent<Walker>();
    root.AddComponent<Looks>();
    Engine::SceneObject& face = Engine::CreateObject("Face");
    face.GetTransform().SetParent(&root.GetTransform(), false);
    face.AddComponent<Looks>();
}

// A headless engine with one scene holding a manager of the customer template, its pool warmed.
class PoolScene {
public:
    PoolScene() : customer("Customer", &BuildCustomer) {
        runtime = std::make_unique<Engine::Runtime>(platform);
        runtime->RegisterScene("Bench", [this](Engine::Scene& scene) {
            manager = &scene.CreateObject("Pool").AddComponent<SwarmItemManager>();
            PrefabItem config;
            config.prefab = &customer;
            manager->itemPrefabs = {config};
        });
        runtime->Start("Bench");
        manager->Initialize();
        // Warm: the item exists, and every list it passes through has reached its working size.
        for (int i = 0; i < 4; ++i) {
            HandOutAndReturn();
        }
        for (int i = 0; i < 4; ++i) {
            MakeAndDestroy();
        }
        runtime->Step();
    }

    void HandOutAndReturn() {
        SwarmItem* item = manager->ActivateItem(0, false);
        benchmark::DoNotOptimize(item);
        item->Kill();
    }

    void MakeAndDestroy() {
        Engine::SceneObject& object = Engine::MakeFromTemplate(customer);
        benchmark::DoNotOptimize(&object);
        Engine::Destroy(object);
    }

    SwarmItem* HandOut() { return manager->ActivateItem(0, false); }

    // Destroyed components leave holes in the frame order that only a frame's end closes; without it
    // the made objects would pile up bookkeeping that no real frame loop lets grow.
    void EndFrame() { runtime->Step(); }

private:
    Engine::HeadlessPlatform platform;
    Engine::ObjectTemplate customer;
    std::unique_ptr<Engine::Runtime> runtime;
    SwarmItemManager* manager = nullptr;
};

constexpr int64_t FRAME_EVERY = 256;

using Clock = std::chrono::steady_clock;

double NanosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void PerOperation(benchmark::State& state, double nanoseconds, uint64_t allocations, int64_t operations) {
    state.counters["ns_per_op"] = nanoseconds / static_cast<double>(operations);
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(operations);
}

void BM_SwarmPooledHandOutAndReturn(benchmark::State& state) {
    PoolScene scene;
    const uint64_t allocationsBefore = Bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        scene.HandOutAndReturn();
    }
    const double nanoseconds = NanosecondsSince(start);
    PerOperation(state, nanoseconds, Bench::AllocationCount() - allocationsBefore, state.iterations());
}
BENCHMARK(BM_SwarmPooledHandOutAndReturn);

void BM_SwarmMakeAndDestroyFromTemplate(benchmark::State& state) {
    PoolScene scene;
    uint64_t allocations = 0;
    double nanoseconds = 0.0;
    int64_t sinceFrame = 0;
    for (auto _ : state) {
        const uint64_t allocationsBefore = Bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        scene.MakeAndDestroy();
        nanoseconds += NanosecondsSince(start);
        allocations += Bench::AllocationCount() - allocationsBefore;
        if (++sinceFrame == FRAME_EVERY) {
            state.PauseTiming();
            scene.EndFrame();
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
    PerOperation(state, nanoseconds, allocations, state.iterations());
}
BENCHMARK(BM_SwarmMakeAndDestroyFromTemplate);

// Both ways in one run, batch by batch, so that the ratio compares like with like.
void BM_SwarmPoolingRatio(benchmark::State& state) {
    PoolScene scene;
    double pooledNanoseconds = 0.0;
    double madeNanoseconds = 0.0;
    uint64_t pooledAllocations = 0;
    int64_t operations = 0;
    for (auto _ : state) {
        uint64_t allocationsBefore = Bench::AllocationCount();
        Clock::time_point start = Clock::now();
        for (int64_t i = 0; i < FRAME_EVERY; ++i) {
            scene.HandOutAndReturn();
        }
        pooledNanoseconds += NanosecondsSince(start);
        pooledAllocations += Bench::AllocationCount() - allocationsBefore;

        start = Clock::now();
        for (int64_t i = 0; i < FRAME_EVERY; ++i) {
            scene.MakeAndDestroy();
        }
        madeNanoseconds += NanosecondsSince(start);
        operations += FRAME_EVERY;
        scene.EndFrame();
    }
    state.counters["pooled_ns_per_op"] = pooledNanoseconds / static_cast<double>(operations);
    state.counters["pooled_allocs_per_op"] =
        static_cast<double>(pooledAllocations) / static_cast<double>(operations);
    state.counters["make_destroy_ns_per_op"] = madeNanoseconds / static_cast<double>(operations);
    state.counters["pooling_ratio"] = madeNanoseconds / pooledNanoseconds;
}
BENCHMARK(BM_SwarmPoolingRatio);

// At scale: hand-out and return with this many other items out at the same time.
void BM_SwarmHandOutAndReturnAmong(benchmark::State& state) {
    PoolScene scene;
    std::vector<SwarmItem*> out;
    for (int64_t i = 0; i < state.range(0); ++i) {
        out.push_back(scene.HandOut());
    }
    for (auto _ : state) {
        scene.HandOutAndReturn();
    }
    state.counters["ns_per_op"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (SwarmItem* item : out) {
        item->Kill();
    }
}
BENCHMARK(BM_SwarmHandOutAndReturnAmong)->Arg(10)->Arg(100000);

// Returning every item out, newest first and oldest first: each return must not grow with the count.
void BM_SwarmReturnAll(benchmark::State& state) {
    PoolScene scene;
    const bool newestFirst = state.range(1) != 0;
    std::vector<SwarmItem*> out;
    for (auto _ : state) {
        state.PauseTiming();
        out.clear();
        for (int64_t i = 0; i < state.range(0); ++i) {
            out.push_back(scene.HandOut());
        }
        state.ResumeTiming();
        if (newestFirst) {
            for (auto it = out.rbegin(); it != out.rend(); ++it) {
                (*it)->Kill();
            }
        } else {
            for (SwarmItem* item : out) {
                item->Kill();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SwarmReturnAll)
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Moving one child out of a parent with many children and back, in the middle of them.
void BM_TransformReparentAmong(benchmark::State& state) {
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform);
    Engine::Transform* parent = nullptr;
    Engine::Transform* other = nullptr;
    std::vector<Engine::Transform*> children;
    runtime.RegisterScene("Bench", [&](Engine::Scene& scene) {
        parent = &scene.CreateObject("Parent").GetTransform();
        other = &scene.CreateObject("Other").GetTransform();
        for (int64_t i = 0; i < state.range(0); ++i) {
            Engine::Transform& child = scene.CreateObject("Child").GetTransform();
            child.SetParent(parent, false);
            children.push_back(&child);
        }
    });
    runtime.Start("Bench");
    size_t next = children.size() / 2;
    for (auto _ : state) {
        Engine::Transform* child = children[next];
        child->SetParent(other, false);
        child->SetParent(parent, false);
        next = next + 1 == children.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(parent->ChildCount());
}
BENCHMARK(BM_TransformReparentAmong)->Arg(10)->Arg(100000);

} // namespace
