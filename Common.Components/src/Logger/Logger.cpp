#include "Common.Components/Logger/Logger.h"

#include "CommonCore/ReverseLineReader.h"
#include "CommonCore/TextEncoding.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iomanip>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace Common::Logger {

namespace {

// Formatted lines are handed to the file in pieces of about this size.
constexpr size_t WRITE_PIECE_SIZE = 256 << 10;
// A write buffer that grew past this for an unusually long message is not kept for the next batch.
constexpr size_t MAX_KEPT_WRITE_BUFFER = 1 << 20;
// Nor is a batch whose messages took more than this: a burst should not hold its memory for good.
constexpr size_t MAX_KEPT_BATCH_TEXT = 8 << 20;

constexpr std::string_view NO_NAME_MESSAGE =
    "logFilePath should not be empty. Try setting a name for the log.";

// Formats timestamps in one locale, reusing the text of the last second: a batch holds many entries
// of the same second.
class TimestampFormatter {
public:
    explicit TimestampFormatter(const std::locale& locale) { stream.imbue(locale); }

    const std::string& Format(LogEntry::Clock::time_point timestamp) {
        const std::time_t seconds = LogEntry::Clock::to_time_t(timestamp);
        if (hasLast && seconds == lastSeconds) {
            return lastText;
        }
        std::tm local{};
        localtime_r(&seconds, &local);
        stream.str({});
        // The locale's date, one space, its time with seconds.
        stream << std::put_time(&local, "%x %X");
        lastText = stream.str();
        lastSeconds = seconds;
        hasLast = true;
        return lastText;
    }

private:
    std::ostringstream stream;
    std::time_t lastSeconds = 0;
    bool hasLast = false;
    std::string lastText;
};

void AppendLine(std::string& out, const LogLevel& level, LogEntry::Clock::time_point timestamp,
                std::string_view message, TimestampFormatter& formatter) {
    out += level.Name();
    out += ": ";
    out += formatter.Format(timestamp);
    out += ' ';
    out += message;
    out += '\n';
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A file opened for writing that is closed on every way out. Close reports whether everything written
// reached the file.
class OutputFile {
public:
    OutputFile(const std::filesystem::path& path, const char* mode) : file(std::fopen(path.c_str(), mode)) {
        if (!file) {
            throw std::runtime_error("can't open " + path.string() + ": " + ErrnoText(errno));
        }
    }
    ~OutputFile() {
        if (file) {
            std::fclose(file);
        }
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False on failure, with the reason in errno.
    bool Write(std::string_view text) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }

    void FlushAndClose(const std::filesystem::path& path) {
        errno = 0;
        const bool flushed = std::fflush(file) == 0;
        const int flushError = errno;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        if (!flushed || !closed) {
            throw std::runtime_error("can't write " + path.string() + ": " +
                                     ErrnoText(flushed ? errno : flushError));
        }
    }

private:
    std::FILE* file;
};

// Latin-1 decoding maps each byte to the code point of the same value; this undoes it exactly.
std::string Latin1Bytes(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80 || i + 1 == utf8.size()) {
            bytes += static_cast<char>(c);
        } else {
            bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        }
    }
    return bytes;
}

bool EndsWithLineFeed(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return true;
    }
    int last = EOF;
    if (std::fseek(file, -1, SEEK_END) == 0) {
        last = std::fgetc(file);
    }
    std::fclose(file);
    return last == EOF || last == '\n';
}

} // namespace

Logger& Logger::GetInstance() {
    // Never destroyed: messages may still arrive from other threads while statics are torn down.
    static Logger* const instance = new Logger();
    return *instance;
}

Logger::Logger() : Logger(MemoryBounds{}) {}

Logger::Logger(MemoryBounds memoryBounds) : bounds(memoryBounds), timeLocale(UserTimeLocale()) {}

Logger::~Logger() = default;

std::locale Logger::UserTimeLocale() {
    try {
        return std::locale(std::locale::classic(), std::locale(""), std::locale::time);
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

void Logger::AppendLine(std::string& out, const LogEntry& entry, const std::locale& locale) {
    TimestampFormatter formatter(locale);
    Common::Logger::AppendLine(out, entry.Level(), entry.Timestamp(), entry.Message(), formatter);
}

void Logger::SetName(std::string_view name) {
    std::string path = Engine::DataFolders::Persistent().string();
    path += '/';
    path += name;
    path += "Log.txt";
    {
        std::lock_guard lock(SYNC_OBJECT);
        logFilePath = path;
    }
    Engine::Log::Info("logFilePath: " + path);
}

std::string Logger::LogFilePath() const {
    std::lock_guard lock(SYNC_OBJECT);
    return logFilePath;
}

void Logger::Log(const LogLevel& level, std::string_view message) noexcept {
    // Read before the lock, which then guards only two appends.
    const LogEntry::Clock::time_point timestamp = LogEntry::Clock::now();
    try {
        std::lock_guard lock(SYNC_OBJECT);
        if (bufferQueue.messages.size() >= bounds.batchBytes) {
            // Only while writes fail or lag far behind: bound what waits, keeping the newest.
            writeQueue.push_back(std::move(bufferQueue));
            bufferQueue = Batch();
            DropOldestBeyondBound();
        }
        const size_t start = bufferQueue.messages.size();
        bufferQueue.messages.append(message);
        try {
            bufferQueue.entries.push_back({&level, start, message.size(), timestamp});
        } catch (...) {
            bufferQueue.messages.resize(start);
            throw;
        }
    } catch (...) {
        // Out of memory: losing this entry is better than failing the code that logs.
    }
}

void Logger::DropOldestBeyondBound() {
    size_t kept = bufferQueue.messages.size();
    for (const Batch& batch : writeQueue) {
        kept += batch.messages.size();
    }
    while (kept > bounds.keptBytes && !writeQueue.empty()) {
        kept -= writeQueue.front().messages.size();
        droppedEntries += writeQueue.front().entries.size();
        writeQueue.pop_front();
    }
}

void Logger::Update() {
    if (currentlyWriting.load(std::memory_order_acquire)) {
        return;
    }
    {
        // A batch kept after a failed write waits too, so that it is retried.
        std::lock_guard lock(SYNC_OBJECT);
        if (bufferQueue.Empty() && writeQueue.empty()) {
            return;
        }
    }
    writeTimer.Update();
    if (!writeTimer.HasElapsed()) {
        return;
    }
    EnqueueWriteTask();
    // Set here rather than by the writer, so that no second writer can start before the first runs.
    currentlyWriting.store(true, std::memory_order_release);
    try {
        // Assigning joins the previous writer, which has already ended.
        writer = Engine::WorkerThread::Start([this] { ProcessTaskQueue(); });
    } catch (const std::system_error& e) {
        currentlyWriting.store(false, std::memory_order_release);
        Engine::Log::Error(std::string("Couldn't start the log writer: ") + e.what());
    }
    writeTimer.Reset();
}

void Logger::WriteRemainingLogs() {
    WaitForWriter();
    EnqueueWriteTask();
    currentlyWriting.store(true, std::memory_order_release);
    ProcessTaskQueue();
    writeTimer.Reset();
}

void Logger::EnqueueWriteTask() {
    std::lock_guard lock(SYNC_OBJECT);
    if (bufferQueue.Empty()) {
        return;
    }
    writeQueue.push_back(std::move(bufferQueue));
    bufferQueue = std::move(spareBatch);
    bufferQueue.Clear();
    spareBatch = Batch();
    DropOldestBeyondBound();
}

void Logger::ProcessTaskQueue() {
    const std::filesystem::path path = LogFilePath();
    std::string failure;
    if (path.empty()) {
        failure = NO_NAME_MESSAGE;
    }
    if (failure.empty() && !staleCutChecked) {
        // A process killed inside its cut leaves the cut file behind; it is no part of the log.
        std::filesystem::path cutPath = path;
        cutPath += ".cut";
        std::error_code error;
        if (std::filesystem::is_regular_file(cutPath, error)) {
            std::filesystem::remove(cutPath, error);
        }
        staleCutChecked = true;
    }
    while (failure.empty()) {
        Batch batch;
        size_t dropped = 0;
        {
            std::lock_guard lock(SYNC_OBJECT);
            if (writeQueue.empty()) {
                break;
            }
            batch = std::move(writeQueue.front());
            writeQueue.pop_front();
            dropped = droppedEntries;
        }
        std::string note;
        if (dropped > 0) {
            TimestampFormatter formatter(timeLocale);
            Common::Logger::AppendLine(
                note, LogLevel::WARNING, LogEntry::Clock::now(),
                std::to_string(dropped) +
                    " log entries were dropped while the log file could not be written.",
                formatter);
        }
        try {
            WriteBatch(path, batch, note);
            if (dropped > 0) {
                std::lock_guard lock(SYNC_OBJECT);
                droppedEntries -= dropped;
            }
        } catch (const std::exception& e) {
            failure = std::string("Couldn't write the log file, its entries are kept for the next write: ") +
                      e.what();
        } catch (...) {
            failure = "Couldn't write the log file, its entries are kept for the next write";
        }
        if (!failure.empty()) {
            std::lock_guard lock(SYNC_OBJECT);
            writeQueue.push_front(std::move(batch));
            DropOldestBeyondBound();
            break;
        }
        // Emptied, or freed, outside the lock, so that logging threads do not wait on it.
        batch.Clear();
        if (batch.messages.capacity() > MAX_KEPT_BATCH_TEXT) {
            batch = Batch();
        }
        std::lock_guard lock(SYNC_OBJECT);
        if (batch.entries.capacity() > spareBatch.entries.capacity()) {
            std::swap(batch, spareBatch);
        }
    }
    const bool report = !failure.empty() && !failureReported;
    failureReported = !failure.empty();
    // Outside every lock: the report comes back through the engine's log callbacks, which lock.
    if (report) {
        Engine::Log::Error(failure);
    }
    currentlyWriting.store(false, std::memory_order_release);
}

void Logger::WriteBatch(const std::filesystem::path& path, const Batch& batch, std::string_view note) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const bool existed = std::filesystem::exists(status);
    // Only a regular file has a size to cap and to roll back to; anything else is written as it is.
    const bool regular = std::filesystem::is_regular_file(status);
    std::uintmax_t sizeBefore = 0;
    if (regular) {
        sizeBefore = std::filesystem::file_size(path);
        if (sizeBefore > MAX_LOG_SIZE) {
            ResizeLogFile(path);
            sizeBefore = std::filesystem::file_size(path);
        }
    }

    try {
        OutputFile file(path, "ab");
        const auto write = [&] {
            if (!file.Write(writeBuffer)) {
                throw std::runtime_error("can't write " + path.string() + ": " + ErrnoText(errno));
            }
            writeBuffer.clear();
        };
        // Formatted and written a piece at a time, so that a large batch needs no large buffer.
        writeBuffer.clear();
        if (sizeBefore > 0 && !EndsWithLineFeed(path)) {
            // A run killed mid-write left half a line: start on a line of our own.
            writeBuffer += '\n';
        }
        writeBuffer += note;
        TimestampFormatter formatter(timeLocale);
        for (const Batch::Entry& entry : batch.entries) {
            Common::Logger::AppendLine(writeBuffer, *entry.level, entry.timestamp, batch.Message(entry),
                                       formatter);
            if (writeBuffer.size() >= WRITE_PIECE_SIZE) {
                write();
            }
        }
        write();
        file.FlushAndClose(path);
        if (writeBuffer.capacity() > MAX_KEPT_WRITE_BUFFER) {
            std::string().swap(writeBuffer);
        }
    } catch (...) {
        // The batch is written again later: take back what reached the file, so no line is doubled.
        if (regular) {
            std::filesystem::resize_file(path, sizeBefore, error);
        } else if (!existed) {
            std::filesystem::remove(path, error);
        }
        throw;
    }
}

void Logger::ResizeLogFile(const std::filesystem::path& path) {
    struct ClearLines {
        SimpleList<std::string>& lines;
        // Also frees the texts: kept lines can be megabytes long, and the list stays empty until the
        // next cut.
        ~ClearLines() {
            for (std::string& line : lines.Buffer()) {
                std::string().swap(line);
            }
            lines.Clear();
        }
    } clearLines{lastLines};

    // Read as single bytes, whatever the text is: the kept lines are the old file's bytes exactly,
    // stray bytes that are not UTF-8 included. Line breaks are the same bytes in any encoding.
    ReadLastLines(path);

    // Written beside the old file and renamed over it: the log is never without a whole file.
    std::filesystem::path cutPath = path;
    cutPath += ".cut";
    try {
        OutputFile file(cutPath, "wb");
        for (int32_t i = lastLines.Count() - 1; i >= 0; --i) {
            const std::string& line = lastLines[i];
            if (!file.Write(line) || !file.Write("\n")) {
                throw std::runtime_error("can't write " + cutPath.string() + ": " + ErrnoText(errno));
            }
        }
        file.FlushAndClose(cutPath);
        std::filesystem::rename(cutPath, path);
    } catch (...) {
        std::error_code error;
        if (!std::filesystem::is_directory(cutPath, error)) {
            std::filesystem::remove(cutPath, error);
        }
        throw;
    }
}

void Logger::ReadLastLines(const std::filesystem::path& path) {
    lastLines.Clear();
    const ReverseLineReader reader(path, TextEncoding::Latin1());
    ReverseLineReader::Enumerator lines = reader.GetEnumerator();
    while (lastLines.Count() < LINES_TO_SAVE && lines.MoveNext()) {
        lastLines.Add(Latin1Bytes(lines.Current()));
    }
    lines.Dispose();
}

} // namespace Common::Logger
