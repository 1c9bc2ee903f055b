// Keeping the last 2000 lines of a large log: reading backwards from the end with ReverseLineReader
// against reading the whole file forwards with std::getline, on the same file in the same run.

#include "CommonCore/ReverseLineReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int LINES_TO_SAVE = 2000;
constexpr std::int64_t LOG_FILE_SIZE = std::int64_t{256} << 20;

// A log file of realistic entries, written once for the whole run and removed at exit.
class LargeLogFile {
public:
    // Binary mode keeps each newline one byte, so the count of bytes written matches the file. The
    // loop stops after the line that reaches the limit, so the file may be longer by part of a
    // line. The stream is closed when the constructor ends, before any benchmark reads the file.
    LargeLogFile() : path(std::filesystem::temp_directory_path() / "ReverseLineReaderBenchLog.txt") {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        std::int64_t written = 0;
        for (int k = 0; written < LOG_FILE_SIZE; ++k) {
            const std::string line = "NORMAL: 2/1/2026 10:11:12 AM Customer " + std::to_string(k) +
                                     " served a bowl with egg, garlic and kalamansi\n";
            file << line;
            written += static_cast<std::int64_t>(line.size());
        }
    }
    ~LargeLogFile() { std::filesystem::remove(path); }

    const std::filesystem::path path;
};

const std::filesystem::path& LogPath() {
    // Built on the first call and destroyed at exit, which removes the file.
    static const LargeLogFile file;
    return file.path;
}

void BM_LastLines_ReverseLineReader(benchmark::State& state) {
    // Made before the loop, so a first call of LogPath writes the file outside the timed part.
    const Common::ReverseLineReader reader(LogPath());
    std::vector<std::string> lastLines;
    lastLines.reserve(LINES_TO_SAVE);
    for (auto _ : state) {
        // clear keeps the reserved capacity, so the vector does not regrow.
        lastLines.clear();
        Common::ReverseLineReader::Enumerator lines = reader.GetEnumerator();
        // The size is tested first, so no further line is read once 2000 are held. They are stored
        // last line first, the reverse of the forward benchmark's order.
        while (static_cast<int>(lastLines.size()) < LINES_TO_SAVE && lines.MoveNext()) {
            lastLines.push_back(lines.Current());
        }
        benchmark::DoNotOptimize(lastLines.data());
    }
    state.counters["fileMiB"] = static_cast<double>(std::filesystem::file_size(LogPath())) / (1 << 20);
}
BENCHMARK(BM_LastLines_ReverseLineReader)->Unit(benchmark::kMicrosecond);

void BM_LastLines_ForwardGetline(benchmark::State& state) {
    std::deque<std::string> lastLines;
    std::string line;
    for (auto _ : state) {
        lastLines.clear();
        // Opened anew for each iteration, since the loop reads the stream to its end.
        std::ifstream file(LogPath(), std::ios::binary);
        while (std::getline(file, line)) {
            if (lastLines.size() == LINES_TO_SAVE) {
                lastLines.pop_front();
            }
            lastLines.push_back(line);
        }
        benchmark::DoNotOptimize(lastLines.size());
    }
    state.counters["fileMiB"] = static_cast<double>(std::filesystem::file_size(LogPath())) / (1 << 20);
}
BENCHMARK(BM_LastLines_ForwardGetline)->Unit(benchmark::kMicrosecond);

} // namespace
