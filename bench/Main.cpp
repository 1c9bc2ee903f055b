#include <benchmark/benchmark.h>

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

// The game data the play benchmarks load: $LUGAW_DATA_DIR when set (DataFolders reads it), else the
// checkout this program was built from, else a data folder beside the program, so that the benchmarks
// do not depend on the folder they are started from.
void FindGameData() {
    if (const char* setting = std::getenv("LUGAW_DATA_DIR"); setting && *setting) {
        return;
    }
    std::error_code error;
    std::filesystem::path folder = LUGAW_SOURCE_DATA_DIR;
    if (!std::filesystem::is_directory(folder, error)) {
        folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "data";
    }
    Engine::DataFolders::SetReadOnly(folder);
}

} // namespace

int main(int argc, char** argv) {
    // Saves, logs and temporary files of the benchmarks go to a folder of this run's own.
    ScratchFolder scratch;
    Engine::Log::SetEchoLevel(Engine::LogType::Warning);
    FindGameData();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // The C library takes quicker paths (malloc, reference counts) while a process has never had a
    // second thread, and leaves them for good once one starts. The threaded benchmarks start threads,
    // so a figure would depend on whether one of them ran earlier; one thread started here first puts
    // every benchmark on the same footing, whatever the filter and order.
    std::thread([] {}).join();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
