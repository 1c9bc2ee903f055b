// Signal dispatch beside its peer, a plain loop over {object, trampoline} pairs, at the same listener
// counts; a dispatch with one or two named parameters beside libsigc++ passing an int; and heap
// allocations per dispatch once the parameter pool is warm.

#include "AllocationCounter.h"

#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/TypedSignal.h"

#include <benchmark/benchmark.h>

#if LUGAW_BENCH_HAS_SIGCXX
#include <sigc++/sigc++.h>
#endif

#include <cstdint>
#include <vector>

namespace {

using Common::Signal::ISignalParameters;
using Common::Signal::Signal;
using Common::Signal::TypedSignal;

// Every benchmark here has the same shape: it sizes a vector of listeners from its argument,
// connects each element to one dispatcher, reads the allocation counter, runs the timed loop and
// gives the earlier count to ReportAllocations. The connections are made from the addresses of the
// vector's elements, so the vector must not be resized once connecting has begun. The handlers do
// nothing but add to hits, and passing TotalHits to DoNotOptimize at the end keeps that work from
// being optimized away.
struct Listener {
    int64_t hits = 0;
    void OnSignal(const ISignalParameters*) { ++hits; }
    void OnParameters(const ISignalParameters* parameters) {
        // The name and the int type must match what the parameter benchmarks add. Name is never
        // read back, so its text adds to the cost of filling the signal but not to this lookup.
        parameters->GetParameter<int>("Amount").Match([this](int amount) { hits += amount; });
    }
    void OnValue(const int& value) { hits += value; }
    void OnInt(int value) { hits += value; }
};

// The peer: what a hand-written listener loop would be.
struct PlainDelegate {
    // Must point to a Listener, because PlainOnSignal casts it back without a check.
    void* object;
    void (*call)(void*, const ISignalParameters*);
};

void PlainOnSignal(void* object, const ISignalParameters* parameters) {
    static_cast<Listener*>(object)->OnSignal(parameters);
}

int64_t TotalHits(const std::vector<Listener>& listeners) {
    int64_t total = 0;
    for (const Listener& listener : listeners) {
        total += listener.hits;
    }
    return total;
}

// Call this after the timed loop, when iterations() holds the number of rounds run. The division
// is done in double so that rare allocations still show: 1 allocation over 1000 rounds reports
// 0.001, not 0.
void ReportAllocations(benchmark::State& state, uint64_t before) {
    const uint64_t allocations = Bench::AllocationCount() - before;
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_SignalDispatch(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    Signal signal("Bench");
    for (Listener& listener : listeners) {
        signal.AddListener(Signal::SignalListener::Bind<&Listener::OnSignal>(&listener));
    }
    // Read after the listeners are connected, so that growth of the listener list is not counted
    // as dispatch cost.
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        signal.Dispatch();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(TotalHits(listeners));
}

void BM_PlainDelegateLoop(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    std::vector<PlainDelegate> delegates;
    for (Listener& listener : listeners) {
        delegates.push_back({&listener, &PlainOnSignal});
    }
    // Lets the pointer to the delegates escape, so the compiler must assume the array may change
    // at each ClobberMemory and cannot replace the indirect calls with inlined ones.
    benchmark::DoNotOptimize(delegates.data());
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        for (const PlainDelegate& delegate : delegates) {
            // Null is fine here because OnSignal ignores its parameters.
            delegate.call(delegate.object, nullptr);
        }
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(TotalHits(listeners));
}

// ClearParameters, two AddParameter (a number and a short text) and Dispatch; each listener reads the
// number back.
void BM_SignalDispatchWithParameters(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    Signal signal("BenchWithParameters");
    for (Listener& listener : listeners) {
        signal.AddListener(Signal::SignalListener::Bind<&Listener::OnParameters>(&listener));
    }
    // Warm the pool and the map's entries.
    signal.ClearParameters();
    signal.AddParameter("Amount", 1);
    signal.AddParameter("Name", "CorrectBowl");
    signal.Dispatch();

    const uint64_t before = Bench::AllocationCount();
    int amount = 0;
    for (auto _ : state) {
        signal.ClearParameters();
        // The value changes each round. After the warm-up's 1 and three rounds of 1, 2 and 3, each
        // listener's hits is 7.
        signal.AddParameter("Amount", ++amount);
        signal.AddParameter("Name", "CorrectBowl");
        signal.Dispatch();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(TotalHits(listeners));
}

// ClearParameters, one AddParameter and Dispatch; each listener reads the value back.
void BM_SignalDispatchOneParameter(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    Signal signal("BenchOneParameter");
    for (Listener& listener : listeners) {
        signal.AddListener(Signal::SignalListener::Bind<&Listener::OnParameters>(&listener));
    }
    // Warms with just the one name that the loop uses, before the counter is read.
    signal.ClearParameters();
    signal.AddParameter("Amount", 1);
    signal.Dispatch();

    const uint64_t before = Bench::AllocationCount();
    int amount = 0;
    for (auto _ : state) {
        signal.ClearParameters();
        signal.AddParameter("Amount", ++amount);
        signal.Dispatch();
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(TotalHits(listeners));
}

#if LUGAW_BENCH_HAS_SIGCXX

void BM_SigcDispatchInt(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    sigc::signal<void(int)> signal;
    for (Listener& listener : listeners) {
        signal.connect(sigc::mem_fun(listener, &Listener::OnInt));
    }
    const uint64_t before = Bench::AllocationCount();
    int amount = 0;
    for (auto _ : state) {
        signal.emit(++amount);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(TotalHits(listeners));
}
// Registered inside the #if so that it disappears together with the function when libsigc++ is not
// available.
BENCHMARK(BM_SigcDispatchInt)->Arg(1)->Arg(4)->Arg(16);

#endif

void BM_TypedSignalDispatch(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    TypedSignal<int> signal;
    for (Listener& listener : listeners) {
        signal.AddListener(TypedSignal<int>::SignalListener::Bind<&Listener::OnValue>(&listener));
    }
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        // The value is constant, so each listener gains 1 per round: 16 listeners over 1000 rounds
        // total 16000.
        signal.Dispatch(1);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(TotalHits(listeners));
}

} // namespace

// Each Arg is a separate run whose number arrives as state.range(0), the listener count.
BENCHMARK(BM_SignalDispatch)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_PlainDelegateLoop)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_SignalDispatchWithParameters)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_SignalDispatchOneParameter)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_TypedSignalDispatch)->Arg(1)->Arg(4)->Arg(16);
