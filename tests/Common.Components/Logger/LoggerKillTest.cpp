#include "LogFolder.h"

#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/Log.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace {

using Common::Logger::Logger;

// A child process logs (and, over the size cap, cuts) until it is killed with SIGKILL part-way; the
// file it leaves must hold whole lines of the old file and of the child, at most the last one cut off,
// and the next run must start on a line of its own.
class LoggerKill : public ::testing::TestWithParam<bool> {
protected:
    LogFolder folder;
};

// Under the cap, when asked: then the child stops logging before the file could reach the size cap,
// however late the kill comes, and waits for it.
[[noreturn]] void LogUntilKilled(const std::filesystem::path& persistent, bool underTheCap) {
    Engine::DataFolders::SetPersistent(persistent);
    Engine::Log::SetEchoEnabled(false);
    Logger logger;
    logger.SetName("Main");
    for (int entry = 0;; ++entry) {
        logger.Log("entry " + std::to_string(entry) + " " + std::string(200, 'x'));
        if (entry % 50 == 0) {
            logger.WriteRemainingLogs();
            if (underTheCap) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        while (underTheCap && entry >= 15000) {
            pause();
        }
    }
}

TEST_P(LoggerKill, LeavesWholeLinesButTheLastAndTheNextRunStartsOnAFreshLine) {
    const bool overTheCap = GetParam();
    const std::filesystem::path file = folder.File("Main");
    std::string before;
    std::set<std::string> oldLines;
    for (int i = 0; before.size() <= (overTheCap ? Logger::MAX_LOG_SIZE : 100000); ++i) {
        std::string line = "NORMAL: old " + std::to_string(i) + " " + std::string(1000, 'o');
        oldLines.insert(line);
        before += line + '\n';
    }
    // Several moments of the kill: in the middle of a batch, of a cut, or between them.
    for (int delayMs : {5, 20, 60, 150}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        LogFolder::WriteBytes(file, before);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LogUntilKilled(folder.path, !overTheCap);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string after = LogFolder::ReadBytes(file);
        if (!overTheCap) {
            ASSERT_EQ(after.compare(0, before.size(), before), 0) << "the old content changed";
        }
        std::vector<std::string> lines = folder.Lines(file);
        ASSERT_FALSE(lines.empty());
        const bool lastIsCut = after.back() != '\n';
        for (size_t i = 0; i + (lastIsCut ? 1 : 0) < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_TRUE(oldLines.count(line) == 1 ||
                        (line.rfind("NORMAL: entry ", 0) == 0 && line.size() > 200 &&
                         line.compare(line.size() - 200, 200, std::string(200, 'x')) == 0))
                << "line " << i << " is neither old nor whole: " << line.substr(0, 80);
        }

        // The next run.
        Engine::Log::SetEchoLevel(Engine::LogType::Exception);
        Logger next;
        next.SetName("Main");
        next.Log("next run");
        next.WriteRemainingLogs();
        Engine::Log::SetEchoLevel(Engine::LogType::Information);
        lines = folder.Lines(file);
        EXPECT_EQ(lines.back(), "NORMAL: next run");
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".cut")) << "a stale cut file stays";
        std::filesystem::remove(file);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, LoggerKill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return test.param ? "WhileCutting" : "WhileLogging";
                         });

} // namespace
