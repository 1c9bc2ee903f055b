// The voter game's crowd placement and taps: a frame that places a voter among the crowd, the worst
// frame (a search that fails after all its tries, beside the same search testing every collider in a
// plain loop), and a tap that converts a voter, each with its allocations once the pools are warm.

#include "AllocationCounter.h"
#include "PlayedSaveFolder.h"

#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Shared/SpriteClipAnimator.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/CrowdRenewal.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"
#include "Game/Voter/VoterScene.h"
#include "Swarm/SwarmItem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Engine::SceneObject;
using Engine::Vector3;

double MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// ---- the real scene, for placement frames and taps ----

class VoterGameRun {
public:
    VoterGameRun() {
        UsePlayedSaveFolder();
        Game::RegisterStartupHooks();
        runtime = std::make_unique<Engine::Runtime>(platform);
        // As in the game: the variables that switch the web-site button are read before the scene starts.
        runtime->RegisterScene("Voter", [](Engine::Scene& scene) {
            Engine::SceneObject& holder = scene.CreateObject("GameVariables");
            auto& variables = holder.AddComponent<Common::GameVariables>();
            variables.gameVarXmlPath = "GameVariables.xml";
            holder.AddComponent<Common::GameVariablesQuery>().gameVariables = variables;
            Game::VoterScene::Build(scene);
        });
        runtime->Start("Voter");
        runtime->Step(); // the pools preload
        controller = Engine::FindActiveObject("Game")->GetComponent<Game::QuorlanController>();
        generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
        controller->duration = 1.0e6f; // a play that does not end during the measurement
    }

    // True while the crowd of the current play is still being placed.
    bool Placing() const { return generator->GeneratedVoters().Count() < generator->count; }

    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    Game::QuorlanController* controller = nullptr;
    Game::VoterGenerator* generator = nullptr;
};

// A whole frame of the game in which one voter is drawn from its pool, given a free spot among those
// already placed (up to 19 of them) and dressed: everything the frame runs, placement included.
void BM_VoterPlacementFrame(benchmark::State& state) {
    VoterGameRun run;
    run.controller->StartGame();
    // Warm: two whole crowds placed, so every list a placement touches has grown.
    for (int crowd = 0; crowd < 2; ++crowd) {
        while (run.Placing()) {
            run.runtime->Step();
        }
        run.controller->Reset();
    }
    uint64_t allocations = 0;
    double worst = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!run.Placing()) {
            state.PauseTiming();
            run.controller->Reset(); // a new crowd: its first voters go out with the reset
            state.ResumeTiming();
        }
        const uint64_t before = Bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        run.runtime->Step();
        worst = std::max(worst, MicrosecondsSince(start));
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["worst_frame_us"] = worst;
}
BENCHMARK(BM_VoterPlacementFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A tap that converts a voter: its sound, its signal, the score, the pooled effect and the pop, over
// the press frame and the release frame. Voters are dressed yellow again between taps, unmeasured.
void BM_VoterConvertingTap(benchmark::State& state) {
    VoterGameRun run;
    // The same crowd throughout: a crowd won over whole would be replaced by a new one under the taps.
    run.controller->Owner().GetComponent<Game::CrowdRenewal>()->SetEnabled(false);
    run.controller->StartGame();
    while (run.Placing() || !run.controller->Started()) {
        run.runtime->Step();
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    std::vector<Game::Voter*> crowd;
    for (int32_t i = 0; i < run.generator->GeneratedVoters().Count(); ++i) {
        crowd.push_back(run.generator->GeneratedVoters()[i]->GetComponent<Game::Voter>());
    }
    auto tap = [&](size_t index) {
        Game::Voter* voter = crowd[index % crowd.size()];
        voter->Init(Game::VoterType::YELLOW, voter->ClipSet());
        Engine::Vector2 at = camera->WorldToScreenPoint(voter->GetTransform().Position()).XY();
        run.platform.Press(at);
        return at;
    };
    // Warm: as many taps as the measurement makes, so the effect pool and the tween list have grown.
    for (size_t i = 0; i < 200; ++i) {
        Engine::Vector2 at = tap(i);
        run.runtime->Step();
        run.platform.Release(at);
        run.runtime->Step();
    }
    uint64_t allocations = 0;
    const int32_t scoreBefore = run.controller->Score();
    size_t taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Vector2 at = tap(taps);
        state.ResumeTiming();
        const uint64_t before = Bench::AllocationCount();
        run.runtime->Step();
        run.platform.Release(at);
        run.runtime->Step();
        allocations += Bench::AllocationCount() - before;
        ++taps;
    }
    if (run.controller->Score() - scoreBefore != static_cast<int32_t>(taps)) {
        state.SkipWithError("a measured tap did not convert its voter");
    }
    state.counters["allocs_per_tap"] = static_cast<double>(allocations) / static_cast<double>(taps);
}
BENCHMARK(BM_VoterConvertingTap)->Unit(benchmark::kMicrosecond)->Iterations(200);

// ---- the worst case: a full square where no spot is free ----

std::shared_ptr<Game::SpriteAnimationClips> OneFrameClips() {
    auto clips = std::make_shared<Game::SpriteAnimationClips>();
    clips->source = std::make_shared<Game::SpritesSource>();
    clips->clips = {{"Pink", {0}}, {"Gray", {0}}, {"Yellow", {0}}, {"Troll", {0}}};
    return clips;
}

void BuildVoter(SceneObject& root) {
    static const auto clips = OneFrameClips();
    root.AddComponent<SwarmItem>();
    root.AddComponent<Engine::BoxCollider3D>().size = {0.8f, 1.0f, 0.2f};
    auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
    auto& animator = root.AddComponent<Game::SpriteClipAnimator>();
    animator.clips = clips;
    animator.spriteRenderer = renderer;
    root.AddComponent<Game::Voter>().spriteClipAnimator = animator;
}

class Starter : public Engine::Component {
public:
    void Start(Game::VoterGenerator& generator) { StartRoutine(generator.Generate()); }
};

// Twenty voters in a 4 x 5 grid over the game's placement area, and a generator whose clearance (0.6)
// reaches from every spot of the area to one of them: each search tries all its spots and fails.
class FullSquare {
public:
    FullSquare() : voterTemplate("Voter", &BuildVoter) {
        runtime = std::make_unique<Engine::Runtime>(platform);
        runtime->RegisterScene("Square", [this](Engine::Scene& scene) {
            SceneObject& cameraObject = scene.CreateObject("Camera");
            cameraObject.GetTransform().SetPosition({0, 0, -10});
            auto& camera = cameraObject.AddComponent<Engine::Camera>();
            camera.orthographicSize = 4.8f;
            SceneObject& poolObject = scene.CreateObject("Pool");
            poolObject.GetTransform().SetPosition({0, -20, 0});
            auto& items = poolObject.AddComponent<Common::SelfManagingSwarmItemManager>();
            PrefabItem item;
            item.prefab = &voterTemplate;
            items.itemPrefabs.push_back(item);
            pool = &poolObject.AddComponent<Common::PrefabManager>();
            pool->itemManager = items;
            generator = &scene.CreateObject("Generator").AddComponent<Game::VoterGenerator>();
            generator->pool = *pool;
            generator->referenceCamera = camera;
            generator->clipSetPool = std::make_shared<Game::VoterClipSetPool>(
                Game::VoterClipSetPool{{Game::VoterClipSet{{"Pink", "Gray", "Yellow", "Troll"}}}});
            generator->voterColliderSize = {0.8f, 1.2f, 0.2f};
            starter = &scene.CreateObject("Starter").AddComponent<Starter>();
        });
        runtime->Start("Square");
        runtime->Step();
        const Engine::Vector2 min = generator->Min(), max = generator->Max();
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 4; ++column) {
                SceneObject* voter = pool->Request("Voter");
                voter->GetTransform().SetPosition({min.x + (max.x - min.x) * (column + 0.5f) / 4.0f,
                                                   min.y + (max.y - min.y) * (row + 0.5f) / 5.0f, 0});
                crowd.push_back(voter);
            }
        }
        runtime->Step();
    }

    // The same search testing every collider's box in a plain loop, as a query without a broad phase
    // would: the peer of the generator's search.
    bool PlainSearch() {
        const Engine::Vector2 min = generator->Min(), max = generator->Max();
        const float r2 = generator->Radius() * generator->Radius();
        for (int32_t i = 0; i < Game::VoterGenerator::TRIES; ++i) {
            Vector3 c{Engine::Random::Range(min.x, max.x), Engine::Random::Range(min.y, max.y), 0};
            size_t hits = 0;
            for (SceneObject* voter : crowd) {
                hits += voter->GetComponent<Engine::BoxCollider3D>()->WorldBounds().SquaredDistance(c) <= r2;
            }
            hits += drawn->GetComponent<Engine::BoxCollider3D>()->WorldBounds().SquaredDistance(c) <= r2;
            if (hits == 0) {
                return true;
            }
        }
        return false;
    }

    Engine::HeadlessPlatform platform;
    Engine::ObjectTemplate voterTemplate;
    std::unique_ptr<Engine::Runtime> runtime;
    Common::PrefabManager* pool = nullptr;
    Game::VoterGenerator* generator = nullptr;
    Starter* starter = nullptr;
    std::vector<SceneObject*> crowd;
    SceneObject* drawn = nullptr;
};

// One frame of the worst case: the generator draws a voter, tries all 100000 spots, finds none free,
// returns the voter and ends. Each iteration is that whole frame's placement work.
void BM_VoterFailingSearchFrame(benchmark::State& state) {
    FullSquare square;
    square.starter->Start(*square.generator); // warm
    if (square.generator->GeneratedVoters().Count() != 0) {
        state.SkipWithError("a spot was free");
        return;
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Bench::AllocationCount();
        square.starter->Start(*square.generator);
        allocations += Bench::AllocationCount() - before;
        state.PauseTiming();
        square.runtime->Step(); // the frame ends, and with it the routine's bookkeeping
        state.ResumeTiming();
    }
    // The one allocation a crowd makes is its routine's frame, once per play, not per frame.
    state.counters["allocs_per_search"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["tries"] = Game::VoterGenerator::TRIES;
}
BENCHMARK(BM_VoterFailingSearchFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same failing search, each try testing all 21 colliders (the crowd and the voter just drawn).
void BM_VoterFailingSearchPlainLoop(benchmark::State& state) {
    FullSquare square;
    square.drawn = square.pool->Request("Voter");
    for (auto _ : state) {
        benchmark::DoNotOptimize(square.PlainSearch());
    }
}
BENCHMARK(BM_VoterFailingSearchPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
