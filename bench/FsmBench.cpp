// A state machine's frame, and a customer-style walk with MoveAction, each beside a hand-written peer
// doing the same work without the machine: the cost of the machinery, and proof that a running machine
// allocates nothing per frame.

#include "AllocationCounter.h"

#include "Common.Components/Fsm/Action/MoveAction.h"
#include "Common.Components/Fsm/Action/TimedWaitAction.h"
#include "Common.Components/Fsm/Fsm.h"
#include "Common.Components/Fsm/FsmDelegateAction.h"
#include "Common.Components/Time/CountdownTimer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using Common::Fsm::Fsm;
using Common::Fsm::FsmActionRoutine;
using Common::Fsm::FsmDelegateAction;
using Common::Fsm::FsmState;
using Common::Fsm::Action::MoveAction;
using Common::Fsm::Action::TimedWaitAction;

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr int WARM_FRAMES = 600;

void ReportAllocations(benchmark::State& state, uint64_t before) {
    const uint64_t made = Bench::AllocationCount() - before;
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

// What the actions of a state do each frame in a game: a little bookkeeping.
struct Counters {
    int64_t updates = 0;
    int64_t enters = 0;
    void Update(FsmState&) { ++updates; }
    void Enter(FsmState&) { ++enters; }
};

// Three states in a ring, each with two delegate actions and a 0.1 s wait that sends "Next": most
// frames are an update pass over three actions, every sixth frame also an exit and an enter pass.
class RingMachine {
public:
    explicit RingMachine(bool deferred) : fsm("Ring", deferred) {
        const char* names[] = {"First", "Second", "Third"};
        FsmState* states[3];
        for (int i = 0; i < 3; ++i) {
            states[i] = &fsm.AddState(names[i]);
        }
        for (int i = 0; i < 3; ++i) {
            FsmState& s = *states[i];
            s.AddAction(std::make_unique<FsmDelegateAction>(
                s, FsmActionRoutine::Bind<&Counters::Enter>(&counters),
                FsmActionRoutine::Bind<&Counters::Update>(&counters), nullptr));
            s.AddAction(std::make_unique<FsmDelegateAction>(
                s, nullptr, FsmActionRoutine::Bind<&Counters::Update>(&counters), nullptr));
            s.AddAction(std::make_unique<TimedWaitAction>(s, "", "Next")).Init(0.1f);
            s.AddTransition("Next", *states[(i + 1) % 3]);
        }
        fsm.Start("First");
    }

    Fsm fsm;
    Counters counters;
};

void BM_FsmUpdate(benchmark::State& state) {
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform); // the clock the timers read
    Engine::Time::BeginFrame(FRAME_TIME);
    RingMachine ring(state.range(0) != 0);
    for (int i = 0; i < WARM_FRAMES; ++i) {
        ring.fsm.Update();
    }
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        ring.fsm.Update();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(ring.counters.updates);
    state.SetLabel(state.range(0) != 0 ? "deferred" : "immediate");
}
BENCHMARK(BM_FsmUpdate)->Arg(0)->Arg(1);

// The same ring written by hand: a state index, a polled timer and the same counting.
void BM_FsmUpdate_HandWrittenPeer(benchmark::State& state) {
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform); // the clock the timer reads
    Engine::Time::BeginFrame(FRAME_TIME);
    Counters counters;
    Common::CountdownTimer timer(0.1f);
    int current = 0;
    for (auto _ : state) {
        counters.updates += 2;
        timer.Update();
        if (timer.HasElapsed()) {
            current = (current + 1) % 3;
            timer.Reset(0.1f);
            ++counters.enters;
        }
        benchmark::DoNotOptimize(current);
    }
    benchmark::DoNotOptimize(counters.updates);
}
BENCHMARK(BM_FsmUpdate_HandWrittenPeer);

// A headless engine with one walker object.
class WalkScene {
public:
    WalkScene() {
        runtime = std::make_unique<Engine::Runtime>(platform);
        runtime->RegisterScene("Bench",
                               [this](Engine::Scene& scene) { walker = &scene.CreateObject("Customer"); });
        runtime->Start("Bench");
        Engine::Time::BeginFrame(FRAME_TIME);
    }

    Engine::HeadlessPlatform platform;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::SceneObject* walker = nullptr;
};

// The customer's walk: "MoveIn" and "MoveOut", each an enter routine that sets up the MoveAction
// after it; "Finished" leads from one to the other, so a transition comes every 60 frames.
class Walk {
public:
    explicit Walk(Engine::Transform& walker) : body(&walker), fsm("Customer") {
        FsmState& in = fsm.AddState("MoveIn");
        FsmState& out = fsm.AddState("MoveOut");
        in.AddAction(
            std::make_unique<FsmDelegateAction>(in, FsmActionRoutine::Bind<&Walk::SetUpMoveIn>(this)));
        moveIn = &in.AddAction(std::make_unique<MoveAction>(in));
        out.AddAction(
            std::make_unique<FsmDelegateAction>(out, FsmActionRoutine::Bind<&Walk::SetUpMoveOut>(this)));
        moveOut = &out.AddAction(std::make_unique<MoveAction>(out));
        in.AddTransition("Finished", out);
        out.AddTransition("Finished", in);
        fsm.Start("MoveIn");
    }

    void SetUpMoveIn(FsmState&) { moveIn->Init(*body, {-5, 0, 0}, {0, 0, 0}, 1.0f, "Finished"); }
    void SetUpMoveOut(FsmState&) { moveOut->Init(*body, {0, 0, 0}, {5, 0, 0}, 1.0f, "Finished"); }

    Engine::Transform* body;
    MoveAction* moveIn = nullptr;
    MoveAction* moveOut = nullptr;
    Fsm fsm;
};

void BM_MoveActionFrame(benchmark::State& state) {
    WalkScene scene;
    Walk walk(scene.walker->GetTransform());
    for (int i = 0; i < WARM_FRAMES; ++i) {
        walk.fsm.Update();
    }
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        walk.fsm.Update();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(scene.walker->GetTransform().Position());
}
BENCHMARK(BM_MoveActionFrame);

// The same walk by hand: a polled timer and a lerp written to the same transform.
void BM_MoveActionFrame_HandWrittenPeer(benchmark::State& state) {
    WalkScene scene;
    Engine::Transform& body = scene.walker->GetTransform();
    Common::CountdownTimer timer(1.0f);
    bool goingIn = true;
    for (auto _ : state) {
        const Engine::Vector3 from = goingIn ? Engine::Vector3{-5, 0, 0} : Engine::Vector3{0, 0, 0};
        const Engine::Vector3 to = goingIn ? Engine::Vector3{0, 0, 0} : Engine::Vector3{5, 0, 0};
        timer.Update();
        if (timer.HasElapsed()) {
            body.SetPosition(to);
            goingIn = !goingIn;
            timer.Reset(1.0f);
            body.SetPosition(goingIn ? Engine::Vector3{-5, 0, 0} : Engine::Vector3{0, 0, 0});
        } else {
            body.SetPosition(from + (to - from) * timer.GetRatio());
        }
    }
    benchmark::DoNotOptimize(body.Position());
}
BENCHMARK(BM_MoveActionFrame_HandWrittenPeer);

} // namespace
