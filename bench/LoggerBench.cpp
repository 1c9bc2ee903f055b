// The file log and the reverse line reader beside their peers, in one run:
// - a ~200 MB log read backwards whole with ReverseLineReader, against GNU tac on the same file;
// - its last 2000 lines in-process, against tail -n 2000 and against a forward std::getline;
// - one Logger::Log call from 1, 4 and 16 threads, against spdlog's synchronous file sink and its
//   asynchronous logger and against fprintf behind a mutex, and the messages per second that reach
//   the file end to end from 1, 4 and 16 threads.
// Counters named vs<Peer> are our time over the peer's, measured earlier in the same run (or just
// after ours where the peer was filtered out).

#include "Common.Components/Logger/LogLevel.h"
#include "Common.Components/Logger/Logger.h"
#include "CommonCore/ReverseLineReader.h"
#include "Engine/Core/DataFolders.h"

#include <benchmark/benchmark.h>

#if LUGAW_BENCH_HAS_SPDLOG
#include <spdlog/async.h>
#include <spdlog/async_logger.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#endif

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Common::Logger::Logger;
using Common::Logger::LogLevel;

constexpr int LINES_TO_SAVE = 2000;
constexpr std::int64_t LOG_FILE_SIZE = std::int64_t{200} << 20;
// A message of a usual length, longer than a short string's inline storage.
constexpr std::string_view MESSAGE = "Customer 4711 served a bowl with egg, garlic and kalamansi";
// Messages per iteration of the end-to-end runs.
constexpr int END_TO_END_MESSAGES = 100000;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A folder of its own under the temporary folder for everything the run writes; removed at exit.
class BenchFolder {
public:
    BenchFolder()
        : path(std::filesystem::temp_directory_path() / ("lugaw-logbench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }

    const std::filesystem::path path;
};

const std::filesystem::path& Folder() {
    static const BenchFolder folder;
    return folder.path;
}

// A log of realistic entries, a stack trace now and then, written once for the whole run.
const std::filesystem::path& LargeLog() {
    static const std::filesystem::path path = [] {
        std::filesystem::path file = Folder() / "LargeLog.txt";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        std::string chunk;
        std::int64_t written = 0;
        for (int k = 0; written < LOG_FILE_SIZE; ++k) {
            chunk.clear();
            const char* level = k % 13 == 0 ? "WARNING" : "NORMAL";
            chunk += level;
            chunk += ": 2/1/2026 10:11:";
            chunk += std::to_string(10 + k % 50);
            chunk += " AM Customer ";
            chunk += std::to_string(k);
            chunk += " served a bowl with egg, garlic and kalamansi\n";
            if (k % 97 == 0) {
                chunk += "  at Porridge.Serve(Bowl bowl)\n  at Customer.TakeBowl()\n";
            }
            out << chunk;
            written += static_cast<std::int64_t>(chunk.size());
        }
        return file;
    }();
    return path;
}

double FileMiB(const std::filesystem::path& file) {
    return static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
}

// Seconds per iteration of the peers, by name, for the ratio counters of our benchmarks.
std::map<std::string, double>& PeerSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// The peer's recorded time, or the mean of a few runs of it now where its benchmark did not run.
double PeerTime(const std::string& name, const std::function<double()>& runOnce) {
    const auto found = PeerSeconds().find(name);
    if (found != PeerSeconds().end()) {
        return found->second;
    }
    double total = 0;
    constexpr int RUNS = 3;
    for (int k = 0; k < RUNS; ++k) {
        total += runOnce();
    }
    return PeerSeconds()[name] = total / RUNS;
}

// Runs a program with its output thrown away, without a shell; the wall time it took, or nothing if
// it could not be started or failed.
std::optional<double> RunToDevNull(std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return SecondsSince(start);
}

void RunPeerProgram(benchmark::State& state, const std::string& name, std::vector<std::string> arguments) {
    double total = 0;
    for (auto _ : state) {
        const std::optional<double> seconds = RunToDevNull(arguments);
        if (!seconds) {
            state.SkipWithError((arguments[0] + " could not be run").c_str());
            return;
        }
        state.SetIterationTime(*seconds);
        total += *seconds;
    }
    PeerSeconds()[name] = total / static_cast<double>(state.iterations());
    state.counters["fileMiB"] = FileMiB(LargeLog());
}

// ---- The whole file backwards ----

double ReadWholeBackwards() {
    const Clock::time_point start = Clock::now();
    std::int64_t bytes = 0;
    // A whole file that nothing shrinks meanwhile: the mapped read.
    for (const std::string& line : Common::ReverseLineReader(LargeLog(), Common::TextEncoding::Utf8(),
                                                             Common::ReverseLineReader::FileAccess::Mapped)) {
        bytes += static_cast<std::int64_t>(line.size()) + 1;
    }
    benchmark::DoNotOptimize(bytes);
    return SecondsSince(start);
}

void BM_ReverseWhole_Tac(benchmark::State& state) {
    RunPeerProgram(state, "tac", {"tac", LargeLog().string()});
}
BENCHMARK(BM_ReverseWhole_Tac)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ReverseWhole_ReverseLineReader(benchmark::State& state) {
    LargeLog();
    double total = 0;
    for (auto _ : state) {
        const double seconds = ReadWholeBackwards();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double ours = total / static_cast<double>(state.iterations());
    state.counters["fileMiB"] = FileMiB(LargeLog());
    state.counters["GBps"] = static_cast<double>(std::filesystem::file_size(LargeLog())) / ours / 1e9;
    state.counters["vsTac"] = ours / PeerTime("tac", [] {
                                  return RunToDevNull({"tac", LargeLog().string()}).value_or(0.0);
                              });
}
BENCHMARK(BM_ReverseWhole_ReverseLineReader)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- The last 2000 lines ----

std::vector<std::string>& TakeLastLines(std::vector<std::string>& lastLines) {
    const Common::ReverseLineReader reader(LargeLog());
    lastLines.clear();
    Common::ReverseLineReader::Enumerator lines = reader.GetEnumerator();
    while (static_cast<int>(lastLines.size()) < LINES_TO_SAVE && lines.MoveNext()) {
        lastLines.push_back(lines.Current());
    }
    return lastLines;
}

std::vector<std::string> TailArguments() {
    return {"tail", "-n", std::to_string(LINES_TO_SAVE), LargeLog().string()};
}

void BM_LastLines_Tail(benchmark::State& state) {
    RunPeerProgram(state, "tail", TailArguments());
}
BENCHMARK(BM_LastLines_Tail)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LastLines_ForwardGetline(benchmark::State& state) {
    LargeLog();
    std::deque<std::string> lastLines;
    std::string line;
    for (auto _ : state) {
        lastLines.clear();
        std::ifstream file(LargeLog(), std::ios::binary);
        while (std::getline(file, line)) {
            if (lastLines.size() == LINES_TO_SAVE) {
                lastLines.pop_front();
            }
            lastLines.push_back(line);
        }
        benchmark::DoNotOptimize(lastLines.size());
    }
    state.counters["fileMiB"] = FileMiB(LargeLog());
}
BENCHMARK(BM_LastLines_ForwardGetline)->Unit(benchmark::kMillisecond);

void BM_LastLines_ReverseLineReader(benchmark::State& state) {
    LargeLog();
    std::vector<std::string> lastLines;
    lastLines.reserve(LINES_TO_SAVE);
    double total = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(TakeLastLines(lastLines).data());
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double ours = total / static_cast<double>(state.iterations());
    state.counters["fileMiB"] = FileMiB(LargeLog());
    state.counters["vsTail"] =
        ours / PeerTime("tail", [] { return RunToDevNull(TailArguments()).value_or(0.0); });
}
BENCHMARK(BM_LastLines_ReverseLineReader)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- The last 2000 lines from a cold cache ----

// Drops the log's pages from the page cache, so that the next read goes to the disk.
bool DropFromCache(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool dropped =
        fdatasync(descriptor) == 0 && posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(descriptor);
    return dropped;
}

std::size_t TakeLastLinesBy(Common::ReverseLineReader::FileAccess access) {
    const Common::ReverseLineReader reader(LargeLog(), Common::TextEncoding::Utf8(), access);
    Common::ReverseLineReader::Enumerator lines = reader.GetEnumerator();
    std::size_t taken = 0;
    while (taken < LINES_TO_SAVE && lines.MoveNext()) {
        benchmark::DoNotOptimize(lines.Current().data());
        ++taken;
    }
    return taken;
}

// Arg 0: tail -n 2000; 1: the stream read; 2: the mapped read. Each round starts from a cold cache.
void BM_LastLinesCold(benchmark::State& state) {
    LargeLog();
    for (auto _ : state) {
        if (!DropFromCache(LargeLog())) {
            state.SkipWithError("the log's pages could not be dropped from the cache");
            return;
        }
        if (state.range(0) == 0) {
            const std::optional<double> seconds = RunToDevNull(TailArguments());
            if (!seconds) {
                state.SkipWithError("tail could not be run");
                return;
            }
            state.SetIterationTime(*seconds);
            continue;
        }
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(TakeLastLinesBy(state.range(0) == 1
                                                     ? Common::ReverseLineReader::FileAccess::Stream
                                                     : Common::ReverseLineReader::FileAccess::Mapped));
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(BM_LastLinesCold)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

// ---- One logging call, from several threads ----

// The calls of a multithreaded benchmark are timed by its first thread, from its first call to the
// end barrier of the loop: wall time over the calls each thread made, the wait of one caller.
void RecordCallTime(benchmark::State& state, const std::string& peerName, double seconds) {
    const double perCall = seconds / static_cast<double>(state.iterations());
    state.counters["nsPerCall"] = perCall * 1e9;
    PeerSeconds()[peerName + "/" + std::to_string(state.threads())] = perCall;
}

// A logger of its own over a fresh file, emptied into the file by a stand-in for the frame loop
// while the threads log, so that memory stays bounded; the file is cut at the size cap as in a game.
class DrainedLogger {
public:
    explicit DrainedLogger(std::string_view name) {
        Engine::DataFolders::SetPersistent(Folder());
        std::filesystem::remove(Folder() / (std::string(name) + "Log.txt"));
        logger.SetName(name);
        drainer = std::jthread([this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                logger.WriteRemainingLogs();
            }
        });
    }
    ~DrainedLogger() {
        drainer.request_stop();
        drainer.join();
        logger.WriteRemainingLogs();
    }

    Logger logger;

private:
    std::jthread drainer;
};

void BM_LoggerCall_Lugaw(benchmark::State& state) {
    static std::unique_ptr<DrainedLogger> shared;
    if (state.thread_index() == 0) {
        shared = std::make_unique<DrainedLogger>("Bench");
    }
    Clock::time_point start;
    for (auto _ : state) {
        if (state.thread_index() == 0 && start == Clock::time_point()) {
            start = Clock::now();
        }
        shared->logger.Log(LogLevel::NORMAL, MESSAGE);
    }
    if (state.thread_index() == 0) {
        const double seconds = SecondsSince(start);
        shared.reset();
        RecordCallTime(state, "lugaw", seconds);
        for (const auto& [peer, counter] :
             {std::pair{"spdlogSync", "vsSpdlogSync"}, {"fprintfMutex", "vsFprintfMutex"}}) {
            const auto found = PeerSeconds().find(std::string(peer) + "/" + std::to_string(state.threads()));
            if (found != PeerSeconds().end()) {
                state.counters[counter] = seconds / static_cast<double>(state.iterations()) / found->second;
            }
        }
    }
}

// The plainest peer: a line of the same parts, level, clock reading and message, printed to a
// buffered file under one mutex.
class FprintfFile {
public:
    explicit FprintfFile(const std::string& name) : file(std::fopen((Folder() / name).c_str(), "w")) {}
    ~FprintfFile() { std::fclose(file); }
    FprintfFile(const FprintfFile&) = delete;
    FprintfFile& operator=(const FprintfFile&) = delete;

    void Log(std::string_view message) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        std::lock_guard lock(mutex);
        std::fprintf(file, "NORMAL: %lld %.*s\n", static_cast<long long>(seconds),
                     static_cast<int>(message.size()), message.data());
    }
    void Flush() {
        std::lock_guard lock(mutex);
        std::fflush(file);
    }

private:
    std::FILE* file;
    std::mutex mutex;
};

void BM_LoggerCall_FprintfMutex(benchmark::State& state) {
    static std::unique_ptr<FprintfFile> shared;
    if (state.thread_index() == 0) {
        shared = std::make_unique<FprintfFile>("Fprintf.txt");
    }
    Clock::time_point start;
    for (auto _ : state) {
        if (state.thread_index() == 0 && start == Clock::time_point()) {
            start = Clock::now();
        }
        shared->Log(MESSAGE);
    }
    if (state.thread_index() == 0) {
        const double seconds = SecondsSince(start);
        shared.reset();
        RecordCallTime(state, "fprintfMutex", seconds);
    }
}
BENCHMARK(BM_LoggerCall_FprintfMutex)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

#if LUGAW_BENCH_HAS_SPDLOG

std::shared_ptr<spdlog::sinks::basic_file_sink_mt> FreshSink(const std::string& name) {
    return std::make_shared<spdlog::sinks::basic_file_sink_mt>((Folder() / name).string(), true);
}

void BM_LoggerCall_SpdlogSync(benchmark::State& state) {
    static std::shared_ptr<spdlog::logger> shared;
    if (state.thread_index() == 0) {
        shared = std::make_shared<spdlog::logger>("sync", FreshSink("SpdlogSync.txt"));
    }
    Clock::time_point start;
    for (auto _ : state) {
        if (state.thread_index() == 0 && start == Clock::time_point()) {
            start = Clock::now();
        }
        shared->info(MESSAGE);
    }
    if (state.thread_index() == 0) {
        const double seconds = SecondsSince(start);
        shared.reset();
        RecordCallTime(state, "spdlogSync", seconds);
    }
}

// The queue of spdlog's own benchmarks; a full queue makes the caller wait for the writer thread.
constexpr std::size_t ASYNC_QUEUE = 8192;

void BM_LoggerCall_SpdlogAsync(benchmark::State& state) {
    static std::shared_ptr<spdlog::details::thread_pool> pool;
    static std::shared_ptr<spdlog::async_logger> shared;
    if (state.thread_index() == 0) {
        pool = std::make_shared<spdlog::details::thread_pool>(ASYNC_QUEUE, 1);
        shared = std::make_shared<spdlog::async_logger>("async", FreshSink("SpdlogAsync.txt"), pool,
                                                        spdlog::async_overflow_policy::block);
    }
    Clock::time_point start;
    for (auto _ : state) {
        if (state.thread_index() == 0 && start == Clock::time_point()) {
            start = Clock::now();
        }
        shared->info(MESSAGE);
    }
    if (state.thread_index() == 0) {
        const double seconds = SecondsSince(start);
        shared.reset();
        pool.reset();
        RecordCallTime(state, "spdlogAsync", seconds);
    }
}

BENCHMARK(BM_LoggerCall_SpdlogSync)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
BENCHMARK(BM_LoggerCall_SpdlogAsync)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

#else

void BM_LoggerCall_SpdlogSkipped(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("spdlog was not found when the benchmarks were built: no spdlog peers");
}
BENCHMARK(BM_LoggerCall_SpdlogSkipped)->Iterations(1);

#endif

BENCHMARK(BM_LoggerCall_Lugaw)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();

// ---- Messages per second that reach the file ----

// Each iteration logs END_TO_END_MESSAGES messages to a fresh file, shared out among range(0)
// threads, and is timed from the moment all threads may start until all of them are in the file.
template <typename LogAll, typename Finish>
double TimeToDisk(int threads, const LogAll& logAll, const Finish& finish) {
    std::latch ready(threads + 1);
    std::vector<std::jthread> loggers;
    loggers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        loggers.emplace_back([&] {
            ready.arrive_and_wait();
            logAll(END_TO_END_MESSAGES / threads);
        });
    }
    ready.arrive_and_wait();
    const Clock::time_point start = Clock::now();
    loggers.clear();
    finish();
    return SecondsSince(start);
}

std::string ToDiskName(const std::string& peerName, const benchmark::State& state) {
    return peerName + "/toDisk/" + std::to_string(state.range(0));
}

void RecordToDisk(benchmark::State& state, const std::string& peerName, double total) {
    const int threads = static_cast<int>(state.range(0));
    state.SetItemsProcessed(state.iterations() * (END_TO_END_MESSAGES / threads) * threads);
    PeerSeconds()[ToDiskName(peerName, state)] = total / static_cast<double>(state.iterations());
}

void BM_LoggerToDisk_FprintfMutex(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        FprintfFile file("EndToEndFprintf.txt");
        const double seconds = TimeToDisk(
            static_cast<int>(state.range(0)),
            [&](int count) {
                for (int k = 0; k < count; ++k) {
                    file.Log(MESSAGE);
                }
            },
            [&] { file.Flush(); });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    RecordToDisk(state, "fprintfMutex", total);
}
BENCHMARK(BM_LoggerToDisk_FprintfMutex)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

#if LUGAW_BENCH_HAS_SPDLOG

void BM_LoggerToDisk_SpdlogSync(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        auto logger = std::make_shared<spdlog::logger>("sync", FreshSink("EndToEndSync.txt"));
        const double seconds = TimeToDisk(
            static_cast<int>(state.range(0)),
            [&](int count) {
                for (int k = 0; k < count; ++k) {
                    logger->info(MESSAGE);
                }
            },
            [&] { logger->flush(); });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    RecordToDisk(state, "spdlogSync", total);
}
BENCHMARK(BM_LoggerToDisk_SpdlogSync)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LoggerToDisk_SpdlogAsync(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        auto pool = std::make_shared<spdlog::details::thread_pool>(ASYNC_QUEUE, 1);
        auto logger = std::make_shared<spdlog::async_logger>("async", FreshSink("EndToEndAsync.txt"), pool,
                                                             spdlog::async_overflow_policy::block);
        const double seconds = TimeToDisk(
            static_cast<int>(state.range(0)),
            [&](int count) {
                for (int k = 0; k < count; ++k) {
                    logger->info(MESSAGE);
                }
            },
            [&] {
                logger->flush();
                // The pool's thread writes everything queued before it ends; the sink closes its
                // file after.
                logger.reset();
                pool.reset();
            });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    RecordToDisk(state, "spdlogAsync", total);
}
BENCHMARK(BM_LoggerToDisk_SpdlogAsync)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

#endif

void BM_LoggerToDisk_Lugaw(benchmark::State& state) {
    Engine::DataFolders::SetPersistent(Folder());
    const std::filesystem::path file = Folder() / "EndToEndLog.txt";
    // One logger for the whole run, as a game has: its memory is warm after the first batch.
    Logger logger;
    logger.SetName("EndToEnd");
    double total = 0;
    for (auto _ : state) {
        std::filesystem::remove(file);
        const double seconds = TimeToDisk(
            static_cast<int>(state.range(0)),
            [&](int count) {
                for (int k = 0; k < count; ++k) {
                    logger.Log(LogLevel::NORMAL, MESSAGE);
                }
            },
            [&] { logger.WriteRemainingLogs(); });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    RecordToDisk(state, "lugaw", total);
    state.counters["fileMiB"] = FileMiB(file);
    const double ours = PeerSeconds()[ToDiskName("lugaw", state)];
    for (const auto& [peer, counter] : {std::pair{"spdlogSync", "vsSpdlogSync"},
                                        {"spdlogAsync", "vsSpdlogAsync"},
                                        {"fprintfMutex", "vsFprintfMutex"}}) {
        const auto found = PeerSeconds().find(ToDiskName(peer, state));
        if (found != PeerSeconds().end()) {
            state.counters[counter] = ours / found->second;
        }
    }
}
BENCHMARK(BM_LoggerToDisk_Lugaw)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
