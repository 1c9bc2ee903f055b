/*
 * Runs the whole application in-process with headless options and checks its exit code, its
 * captured console output and the log file it leaves. Each test works in a temporary folder named
 * with the process id, so that test processes running side by side do not share one.
 */
#include "App/Application.h"
#include "App/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// A script from a pipe can be read only once: it is played as it was read, not opened again.
TEST(ScriptPipe, AScriptFromANamedPipeIsReadOnceAndPlayed) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lugaw-script-pipe-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would make mkfifo fail, because the
    // path would already exist.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path pipe = folder / "script";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until a reader opens it, so on this thread the write
    // would hang before App::Run could start.
    std::thread writer([&] { std::ofstream(pipe) << "frames 5\ndump\n"; });

    App::Options options;
    options.headless = true;
    options.seed = 1;
    options.scriptPath = pipe.string();
    options.saveDir = (folder / "save").string();
    testing::internal::CaptureStdout();
    const int code = App::Run(options);
    const std::string out = testing::internal::GetCapturedStdout();
    writer.join();
    EXPECT_EQ(code, 0);
    // Searching back from position 0 can match only at the very start, so nothing may be printed
    // before the dump.
    EXPECT_EQ(out.rfind("{\"frame\":", 0), 0u) << out.substr(0, 200);
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// The start-up notes are kept in the log file whether or not the console shows them.
TEST(StartupNotes, TheLogFileHoldsTheStartUpNotesAndTheConsoleStaysQuiet) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lugaw-startup-notes-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    App::Options options;
    options.headless = true;
    options.frames = 3;
    options.saveDir = folder.string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(App::Run(options), 0);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("logFilePath"), std::string::npos) << console;
    std::ifstream file(folder / "LugawLog.txt");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("logFilePath: " + (folder / "LugawLog.txt").string()), std::string::npos) << log;
    std::filesystem::remove_all(folder);
}

} // namespace
