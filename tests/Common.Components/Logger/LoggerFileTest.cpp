/*
 * Tests Logger directly, without components: entries are buffered in memory and a writer appends
 * them to the log file in batches. The timer advances in Update by the length of the current
 * frame, and after five seconds with something to write a writer is started; WriteRemainingLogs
 * writes at once instead. Most tests log, step frames or flush, and compare the lines in the file.
 * The others put something in the way of the file, such as a folder, a full device, a size limit
 * or a pipe, and check that entries are kept, failures are reported once and logging goes on.
 */
#include "LogCapture.h"
#include "LogFolder.h"

#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Common::Logger::Logger;
using Common::Logger::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the fixed start of the message; whatever follows the colon is not compared.
constexpr const char* WRITE_FAILURE =
    "Couldn't write the log file, its entries are kept for the next write: ";

class LoggerFile : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoLevel(Engine::LogType::Exception); }
    // The echo level is a static setting of the engine log, so it is put back for tests that come
    // later in the process.
    void TearDown() override { Engine::Log::SetEchoLevel(Engine::LogType::Information); }

    // One frame of the given length, then waits for a writer it may have started.
    void Frame(float seconds = 1.0f) {
        // Time has to advance before Update, which reads the length of the frame from it.
        Engine::Time::BeginFrame(seconds);
        logger.Update();
        logger.WaitForWriter();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    int WriteFailures() const {
        int failures = 0;
        for (const std::string& message : log.Messages(Engine::LogType::Error)) {
            // Searching backwards from position 0 can match at the start only, so this is a test
            // for the prefix.
            failures += message.rfind(WRITE_FAILURE, 0) == 0 ? 1 : 0;
        }
        return failures;
    }

    // The clock the logger's frames read is the runtime's.
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime{platform};
    LogFolder folder;
    LogCapture log;
    // Declared last and therefore destroyed first, while the folder, the log and the runtime still
    // exist.
    Logger logger;
};

TEST(LoggerLine, IsLevelTimestampInTheLocaleAndTheMessageAsGiven) {
    std::tm local{};
    // Years in std::tm count from 1900 and months from 0, so month 5 is June.
    local.tm_year = 2025 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 14;
    local.tm_hour = 15;
    local.tm_min = 4;
    local.tm_sec = 5;
    // A negative value lets mktime find out whether daylight saving time applies, so 15:04:05
    // stays the local time in any time zone.
    local.tm_isdst = -1;
    const auto when = Common::Logger::LogEntry::Clock::from_time_t(std::mktime(&local));

    struct Case {
        const LogLevel& level;
        std::string message;
        std::string line;
    };
    // An empty message keeps the space after the timestamp, further lines of a message get no
    // level or timestamp of their own, and bytes outside ASCII pass through unchanged.
    const Case cases[] = {
        {LogLevel::NORMAL, "hello", "NORMAL: 06/14/25 15:04:05 hello\n"},
        {LogLevel::WARNING, "", "WARNING: 06/14/25 15:04:05 \n"},
        {LogLevel::ERROR, "boom\n  at A()\n  at B()", "ERROR: 06/14/25 15:04:05 boom\n  at A()\n  at B()\n"},
        {LogLevel::NORMAL, "lugaw \xE2\x80\x93 ni\xC3\xB1o",
         "NORMAL: 06/14/25 15:04:05 lugaw \xE2\x80\x93 ni\xC3\xB1o\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The classic locale fixes the date format as month/day/year, whatever the machine is set
        // to.
        Logger::AppendLine(line, Common::Logger::LogEntry(c.level, c.message, when), std::locale::classic());
        EXPECT_EQ(line, c.line);
    }
}

TEST_F(LoggerFile, NothingLoggedStartsNoWriterCreatesNoFileAndDoesNotRunTheTimer) {
    logger.SetName("Main");
    // Twenty seconds are four whole intervals, enough to start a writer if idle frames counted.
    Frames(20);
    EXPECT_FALSE(logger.IsWriting());
    EXPECT_FALSE(std::filesystem::exists(folder.File("Main")));

    // The idle frames did not count: the first entry still waits its whole interval.
    logger.Log("late");
    Frames(Logger::WRITE_TIME_INTERVAL - 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("Main")));
    Frame();
    EXPECT_THAT(folder.Lines(folder.File("Main")), ElementsAre("NORMAL: late"));
}

TEST_F(LoggerFile, WritesBatchesFiveSecondsApartHoldingEverythingLoggedMeanwhileInOrder) {
    logger.SetName("Main");
    logger.Log("one");
    // The frames add up to 4.5 seconds, when no file may exist yet, and then to 5.0, which starts
    // the writer. A float holds all three lengths exactly, so the sum meets the interval without
    // rounding.
    Frame(2.5f);
    logger.LogWarning("two");
    logger.LogError("three");
    Frame(2.0f);
    EXPECT_FALSE(std::filesystem::exists(folder.File("Main")));
    Frame(0.5f);
    EXPECT_THAT(folder.Lines(folder.File("Main")),
                ElementsAre("NORMAL: one", "WARNING: two", "ERROR: three"));

    // The timer starts over after each writer start.
    logger.Log("four");
    Frames(Logger::WRITE_TIME_INTERVAL - 1);
    EXPECT_EQ(folder.Lines(folder.File("Main")).size(), 3u);
    Frame();
    EXPECT_THAT(folder.Lines(folder.File("Main")),
                ElementsAre("NORMAL: one", "WARNING: two", "ERROR: three", "NORMAL: four"));
}

TEST_F(LoggerFile, SetNameReportsThePathAndTheLastNameSetIsUsedForLaterWrites) {
    logger.SetName("Main");
    EXPECT_EQ(logger.LogFilePath(), folder.path.string() + "/MainLog.txt");
    EXPECT_EQ(
        log.Count(Engine::LogType::Information, "logFilePath: " + folder.path.string() + "/MainLog.txt"), 1);

    // The entry is logged under the first name but lands in the second file: the path is chosen
    // when the batch is written, not when the entry is logged.
    logger.Log("to other");
    logger.SetName("Other");
    logger.WriteRemainingLogs();
    EXPECT_FALSE(std::filesystem::exists(folder.File("Main")));
    EXPECT_THAT(folder.Lines(folder.File("Other")), ElementsAre("NORMAL: to other"));
}

TEST_F(LoggerFile, AppendsToTheFileOfEarlierRunsInUtf8WithoutByteOrderMark) {
    logger.SetName("Main");
    logger.Log("first run \xC3\xB1");
    logger.WriteRemainingLogs();
    {
        // A second logger with the same name plays the part of the next run of the program; it
        // must add to the file and not replace it.
        Logger laterRun;
        laterRun.SetName("Main");
        laterRun.Log("second run");
        laterRun.WriteRemainingLogs();
    }
    const std::string bytes = LogFolder::ReadBytes(folder.File("Main"));
    // The level is the very first thing in the file, so no byte order mark stands before it.
    EXPECT_EQ(bytes.rfind("NORMAL: ", 0), 0u);
    EXPECT_THAT(folder.Lines(folder.File("Main")),
                ElementsAre("NORMAL: first run \xC3\xB1", "NORMAL: second run"));
}

TEST_F(LoggerFile, WriteRemainingLogsWritesEverythingNowAlsoWhileAWriterRuns) {
    logger.SetName("Main");
    logger.Log("a");
    Frames(Logger::WRITE_TIME_INTERVAL - 1);
    // The last second is stepped by hand because Frame would wait for the writer, and "b" is meant
    // to arrive while it may still be busy with "a".
    Engine::Time::BeginFrame(1.0f);
    logger.Update(); // starts a writer and does not wait for it
    logger.Log("b");
    logger.WriteRemainingLogs();
    EXPECT_FALSE(logger.IsWriting());
    // The order holds only if the flush lets the running writer finish "a" before it writes "b".
    EXPECT_THAT(folder.Lines(folder.File("Main")), ElementsAre("NORMAL: a", "NORMAL: b"));

    // Nothing is left to write.
    Frames(2 * Logger::WRITE_TIME_INTERVAL);
    EXPECT_EQ(folder.Lines(folder.File("Main")).size(), 2u);
}

TEST_F(LoggerFile, WithoutANameTheWriterReportsItOnceAndKeepsTheEntriesUntilANameIsSet) {
    logger.Log("a");
    logger.WriteRemainingLogs();
    logger.Log("b");
    // A second attempt, this time started by the timer. Together with the flush above it makes two
    // failed writes but a single report.
    Frames(Logger::WRITE_TIME_INTERVAL);
    EXPECT_FALSE(logger.IsWriting());
    EXPECT_EQ(
        log.Count(Engine::LogType::Error, "logFilePath should not be empty. Try setting a name for the log."),
        1);

    logger.SetName("Main");
    logger.WriteRemainingLogs();
    EXPECT_THAT(folder.Lines(folder.File("Main")), ElementsAre("NORMAL: a", "NORMAL: b"));
}

// Something in the way of the log file, and how to clear it.
struct Blocker {
    const char* name;
    void (*place)(const std::filesystem::path& file);
};

void PrintTo(const Blocker& blocker, std::ostream* out) {
    *out << blocker.name;
}

class LoggerFileFailure : public LoggerFile, public ::testing::WithParamInterface<Blocker> {};

TEST_P(LoggerFileFailure, KeepsTheBatchClearsTheWritingFlagReportsOnceAndRetriesLater) {
    logger.SetName("Main");
    const std::filesystem::path file = folder.File("Main");
    GetParam().place(file);

    logger.Log("a");
    // The first attempt fails after five seconds. The writing flag has to be cleared all the same,
    // or no later writer could start.
    Frames(Logger::WRITE_TIME_INTERVAL);
    EXPECT_FALSE(logger.IsWriting());
    EXPECT_EQ(WriteFailures(), 1);

    logger.Log("b");
    // The second attempt covers both "a" and "b" and fails without a new report.
    Frames(Logger::WRITE_TIME_INTERVAL);
    EXPECT_FALSE(logger.IsWriting());
    EXPECT_EQ(WriteFailures(), 1) << "a failing disk is reported once, not at every write";

    // Clears either blocker: the folder with its content, or the link alone, since remove_all does
    // not follow symbolic links.
    std::filesystem::remove_all(file);
    // The kept batches are retried even when nothing new is logged.
    Frames(Logger::WRITE_TIME_INTERVAL);
    EXPECT_THAT(folder.Lines(file), ElementsAre("NORMAL: a", "NORMAL: b"));
}

INSTANTIATE_TEST_SUITE_P(Blockers, LoggerFileFailure,
                         ::testing::Values(Blocker{"FolderInPlaceOfTheFile",
                                                   [](const std::filesystem::path& file) {
                                                       // A folder cannot be opened as a file for writing,
                                                       // so this makes the opening fail. The inner folder
                                                       // keeps it from being empty, so a plain remove would
                                                       // not clear it.
                                                       std::filesystem::create_directories(file /
                                                                                           "in-the-way");
                                                   }},
                                           Blocker{"FullDisk",
                                                   [](const std::filesystem::path& file) {
                                                       // The device /dev/full can be opened, but writes to
                                                       // it fail with "no space left", so this failure
                                                       // comes after the opening.
                                                       std::filesystem::create_symlink("/dev/full", file);
                                                   }}),
                         [](const ::testing::TestParamInfo<Blocker>& test) { return test.param.name; });

TEST_F(LoggerFile, AWriteCutShortByAFullDiskIsTakenBackSoTheRetryDoublesNoLine) {
    logger.SetName("Main");
    const std::filesystem::path file = folder.File("Main");
    // These 8 bytes are the 8 in the size limit below, and they must survive the failed write.
    LogFolder::WriteBytes(file, "earlier\n");
    logger.Log(std::string(200, 'a'));
    logger.Log(std::string(200, 'b'));

    // The file may grow by 100 bytes only: the batch is cut off in the middle of its first line.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    // The limit applies to the size of the whole file: 8 bytes that are there plus 100 new ones,
    // while the first line alone needs more than 200.
    limited.rlim_cur = 8 + 100;
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the logger can handle.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    logger.WriteRemainingLogs();
    // The limit holds for the whole process, so it is lifted before anything else writes to a
    // file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(WriteFailures(), 1);
    // The part of the first line that did reach the file is gone again. Left in place, it would
    // stand in front of the full line that the retry writes.
    EXPECT_EQ(LogFolder::ReadBytes(file), "earlier\n");
    logger.WriteRemainingLogs();
    EXPECT_THAT(folder.Lines(file), ElementsAre("earlier", "NORMAL: " + std::string(200, 'a'),
                                                "NORMAL: " + std::string(200, 'b')));
}

TEST_F(LoggerFile, AfterARunKilledMidLineTheNextBatchStartsOnAFreshLineAndAStaleCutFileGoes) {
    logger.SetName("Main");
    const std::filesystem::path file = folder.File("Main");
    // The last line has no line feed, so the next batch has to supply one; otherwise "next run"
    // would be glued to "half wri".
    LogFolder::WriteBytes(file, "NORMAL: whole\nNORMAL: half wri");
    // A leftover beside the log file: its text must not turn up in the log, and the next write
    // removes it.
    LogFolder::WriteBytes(file.string() + ".cut", "NORMAL: left by a kill inside the cut\n");
    logger.Log("next run");
    logger.WriteRemainingLogs();
    EXPECT_THAT(folder.Lines(file), ElementsAre("NORMAL: whole", "NORMAL: half wri", "NORMAL: next run"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".cut"));
}

TEST_F(LoggerFile, WhileTheFileCannotBeWrittenKeepsOnlyTheNewestEntriesAndSaysHowManyWent) {
    // The bounds at a thousandth of the game's, so that a hundred entries pass them as in a long outage.
    const Logger::MemoryBounds bounds{Logger::MAX_KEPT_BYTES >> 10, Logger::MAX_BATCH_BYTES >> 10};
    Logger small(bounds);
    small.SetName("Main");
    const std::filesystem::path file = folder.File("Main");
    std::filesystem::create_directories(file / "in-the-way");
    constexpr int ENTRIES = 100;
    const std::string big(1 << 10, 'x');
    for (int i = 0; i < ENTRIES; ++i) {
        small.Log(std::to_string(i) + " " + big);
        // Tries to write at entries 0, 10 and so on up to 90, and once more after the loop: eleven
        // failed attempts with one report.
        if (i % 10 == 0) {
            small.WriteRemainingLogs();
        }
    }
    small.WriteRemainingLogs();
    EXPECT_EQ(WriteFailures(), 1);

    std::filesystem::remove_all(file);
    small.WriteRemainingLogs();
    const std::vector<std::string> lines = folder.Lines(file);
    ASSERT_GE(lines.size(), 2u);
    // One line is the warning about dropped entries, the rest are entries that were kept.
    const int kept = static_cast<int>(lines.size()) - 1;
    // What survives is bounded by both limits together, as kept entries and a batch are allowed
    // for separately. The lower bound of two lines above ensures that at least one entry was kept.
    EXPECT_LE(static_cast<size_t>(kept) * big.size(), bounds.keptBytes + bounds.batchBytes);
    EXPECT_EQ(lines[0], "WARNING: " + std::to_string(ENTRIES - kept) +
                            " log entries were dropped while the log file could not be written.");
    // Entries are numbered from 0, so the count of dropped ones is also the number of the oldest
    // survivor. With 30 kept, the warning would say 70, the next line would be entry 70 and the
    // last one entry 99.
    EXPECT_EQ(lines[1], "NORMAL: " + std::to_string(ENTRIES - kept) + " " + big);
    EXPECT_EQ(lines.back(), "NORMAL: " + std::to_string(ENTRIES - 1) + " " + big);
}

TEST_F(LoggerFile, LoggingNeverWaitsForTheFile) {
    logger.SetName("Main");
    const std::filesystem::path file = folder.File("Main");
    // Opening a pipe for writing blocks until someone reads it: the writer hangs on the file.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    logger.Log("held");
    Frames(Logger::WRITE_TIME_INTERVAL - 1);
    // Stepped by hand, because Frame would wait for a writer that hangs until the pipe is read.
    Engine::Time::BeginFrame(1.0f);
    logger.Update();
    ASSERT_TRUE(logger.IsWriting());

    auto fromOtherThread = std::async(std::launch::async, [&] {
        for (int i = 0; i < 1000; ++i) {
            logger.LogWarning("while held " + std::to_string(i));
        }
    });
    // The ten seconds are an upper limit; the wait ends as soon as the thousand calls are done,
    // which they must be while the writer still hangs.
    EXPECT_EQ(fromOtherThread.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    logger.Log("main thread");
    // No second writer starts while the first is stuck.
    for (int i = 0; i < 3 * Logger::WRITE_TIME_INTERVAL; ++i) {
        Engine::Time::BeginFrame(1.0f);
        logger.Update();
    }
    EXPECT_TRUE(logger.IsWriting());

    // Opening the reading end releases the writer from its blocked open.
    const int reader = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    std::string piped;
    char chunk[4096];
    // The read returns 0 once the writer has closed its end, which ends the loop.
    for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) {
        piped.append(chunk, static_cast<size_t>(n));
    }
    ::close(reader);
    logger.WaitForWriter();
    // The final line feed is cut off because StripTimestamp expects a bare line. Just "held" went
    // through the pipe: the other entries were logged after its batch was taken.
    EXPECT_EQ(folder.StripTimestamp(piped.substr(0, piped.size() - 1)), "NORMAL: held");

    // With the pipe gone the next write creates a regular file. It holds the thousand warnings and
    // the main thread's entry, 1001 lines, and "held" is not written again.
    std::filesystem::remove(file);
    logger.WriteRemainingLogs();
    const std::vector<std::string> lines = folder.Lines(file);
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines.front(), "WARNING: while held 0");
    EXPECT_EQ(lines.back(), "NORMAL: main thread");
}

} // namespace
