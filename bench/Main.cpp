/*
 * Limits the engine's log echo, then runs the registered benchmarks, or returns 1 if an argument
 * is not recognised.
 */
#include <benchmark/benchmark.h>

#include "Engine/Core/Log.h"

int main(int argc, char** argv) {
    Engine::Log::SetEchoLevel(Engine::LogType::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
