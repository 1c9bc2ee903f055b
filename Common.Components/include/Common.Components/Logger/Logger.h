#pragma once

#include "Common.Components/Logger/Log.h"
#include "Common.Components/Logger/LogLevel.h"
#include "Common.Components/Logger/QueueLock.h"
#include "Common.Components/Time/CountdownTimer.h"
#include "CommonCore/SimpleList.h"
#include "Engine/Threads/WorkerThread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <locale>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Logger {

// The process-wide file log. Any thread may log; entries wait in memory and are appended in batches
// to "<name>Log.txt" in the persistent data folder by a short-lived writer thread, started from the
// per-frame step at most once every WRITE_TIME_INTERVAL seconds while entries wait. A file that has
// grown past MAX_LOG_SIZE bytes is cut down to its last LINES_TO_SAVE lines before the next batch.
//
// Each line is the level's name, ": ", the local date and time of the logging call in the user's
// locale (its date, one space, its time; the C locale's form where none is set), one space and the
// message as given. A message with line breaks runs on over the following lines.
//
// Threads: Log from any thread; SetName, Update, WriteRemainingLogs and WaitForWriter on the main
// thread. The file is only touched by the writer (or by WriteRemainingLogs), never under the lock.
class Logger {
public:
    // Seconds between writes while entries wait.
    static constexpr int32_t WRITE_TIME_INTERVAL = 5;
    // A file larger than this many bytes is cut before the next batch is appended.
    static constexpr std::uintmax_t MAX_LOG_SIZE = 5000000;
    // Lines kept by the cut.
    static constexpr int32_t LINES_TO_SAVE = 2000;
    // Message bytes kept in memory while the file cannot be written; past it the oldest waiting
    // batches are dropped, and a line saying how many entries went is written once writing works.
    static constexpr std::size_t MAX_KEPT_BYTES = 64 << 20;
    // A buffer that reaches this many message bytes is queued as a batch of its own, so that the
    // oldest entries can be dropped a batch at a time.
    static constexpr std::size_t MAX_BATCH_BYTES = 16 << 20;
    // The two bounds above, for one logger; a test makes them small to show the dropping cheaply.
    struct MemoryBounds {
        std::size_t keptBytes = MAX_KEPT_BYTES;
        std::size_t batchBytes = MAX_BATCH_BYTES;
    };

    // Guards the queues and the file path. Callers that log an engine message as two entries take
    // their own lock first and this one inside it, never the other way round.
    static inline QueueLock SYNC_OBJECT;

    // The one logger of the game, made on the first call and kept to the end of the process.
    static Logger& GetInstance();

    // The game uses GetInstance; tests and tools make their own to start from empty queues.
    Logger();
    explicit Logger(MemoryBounds memoryBounds);
    // Waits for a running writer.
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Names the file: the persistent data folder, "/", name, "Log.txt". The last name set is used by
    // later writes. Reports the path to the engine's log.
    void SetName(std::string_view name);
    // Empty until SetName.
    std::string LogFilePath() const;

    void Log(std::string_view message) { Log(LogLevel::NORMAL, message); }
    void LogWarning(std::string_view message) { Log(LogLevel::WARNING, message); }
    void LogError(std::string_view message) { Log(LogLevel::ERROR, message); }
    // Buffers one entry: one clock reading, then under the lock one copy of the message into the
    // buffer. Formatting waits for the writer. Never touches the file and never fails on the caller's
    // side (an entry that cannot be stored for want of memory is dropped).
    void Log(const LogLevel& level, std::string_view message) noexcept;

    // The per-frame step: while entries wait and no write runs, counts WRITE_TIME_INTERVAL seconds of
    // frame time, then hands the buffer to a new writer thread.
    void Update();

    // Writes everything buffered and queued now, on the calling thread, after waiting for a running
    // writer. Made on a clean exit so that quitting loses nothing that was logged.
    void WriteRemainingLogs();

    // A writer thread has been started and has not finished its batches yet.
    bool IsWriting() const { return currentlyWriting.load(std::memory_order_acquire); }
    // Waits for the writer thread started by Update, if any.
    void WaitForWriter() { writer.Join(); }

    // Appends the entry's line, line feed included, as the log file holds it.
    static void AppendLine(std::string& out, const LogEntry& entry, const std::locale& timeLocale);
    // The time conventions of the user's locale (the environment's), or of the C locale where none is
    // set or the one named is not installed.
    static std::locale UserTimeLocale();

private:
    // Entries logged together, their messages side by side in one text. A batch is recycled once
    // written, so that after a warm-up a logging call copies its message into memory already there
    // instead of allocating a string of its own.
    struct Batch {
        struct Entry {
            const LogLevel* level;
            std::size_t messageStart;
            std::size_t messageLength;
            LogEntry::Clock::time_point timestamp;
        };

        std::vector<Entry> entries;
        std::string messages;

        bool Empty() const { return entries.empty(); }
        std::string_view Message(const Entry& entry) const {
            return std::string_view(messages).substr(entry.messageStart, entry.messageLength);
        }
        void Clear() {
            entries.clear();
            messages.clear();
        }
    };

    void EnqueueWriteTask();
    // One writer run: writes the queued batches, oldest first, and clears the writing flag. A batch
    // that fails to be written goes back to the front of the queue for a later run.
    void ProcessTaskQueue();
    // Writes `note` (whole lines, may be empty) and then the batch's lines.
    void WriteBatch(const std::filesystem::path& path, const Batch& batch, std::string_view note);
    // Under the lock: drops the oldest waiting batches while more than the kept bytes wait.
    void DropOldestBeyondBound();
    // Replaces the file by its last LINES_TO_SAVE lines.
    void ResizeLogFile(const std::filesystem::path& path);
    void ReadLastLines(const std::filesystem::path& path);

    std::string logFilePath;
    Batch bufferQueue;
    std::deque<Batch> writeQueue;
    // Storage of a written batch, handed back to the buffer so that it need not grow again.
    Batch spareBatch;
    // Entries dropped by the bound and not yet reported in the file.
    std::size_t droppedEntries = 0;
    MemoryBounds bounds;

    // Set from the moment a writer is started until its run ends.
    std::atomic<bool> currentlyWriting{false};
    CountdownTimer writeTimer{static_cast<float>(WRITE_TIME_INTERVAL)};

    // Used by one writer at a time; the next writer starts only after the last one was joined.
    SimpleList<std::string> lastLines;
    std::string writeBuffer;
    std::locale timeLocale;
    // The failure of the last run was reported; a failing disk is reported once, not every batch.
    bool failureReported = false;
    // A cut file left by a process killed during its cut was looked for.
    bool staleCutChecked = false;

    // Last: destroyed first, so a running writer finishes before the state it uses goes.
    Engine::WorkerThread writer;
};

} // namespace Common::Logger
