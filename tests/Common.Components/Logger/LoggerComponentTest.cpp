/*
 * Checks how engine log messages travel through LoggerComponent into the process's single Logger
 * and from there into a file in a temporary folder. A component names the file when it is created,
 * listens to the engine log while enabled and drives the logger's timer with its frames. Each
 * message it keeps turns into two entries, the text and the stack trace. Tests either flush the
 * logger by hand or step frames until its interval has passed and then wait for the writer. As the
 * logger is shared, what one component does to its name or timer affects the others.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"
#include "LogFolder.h"

#include "Common.Components/Logger/LogLevel.h"
#include "Common.Components/Logger/Logger.h"
#include "Common.Components/Logger/LoggerComponent.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Common::Logger::Logger;
using Common::Logger::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The components feed the process's one logger; each test writes into a folder of its own and leaves
// nothing waiting for the next test.
class LoggerComponentTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Engine::Log::SetEchoLevel(Engine::LogType::Exception);
        // Frames of one second let the tests use WRITE_TIME_INTERVAL, a number of seconds, as a
        // number of frames.
        platform.SetFrameTime(1.0f);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        // Runs after the fixture's tear-down, so that entries logged while the scene goes are
        // flushed too. The folder is a member and still exists at this point.
        Logger::GetInstance().WriteRemainingLogs();
    }

    // For use inside the callback of StartScene: the name is assigned after the component is
    // added, and it must be in place before the creation step uses it to name the file.
    LoggerComponent& AddLogger(Engine::Scene& scene, std::string name, bool errorOnly = false) {
        auto& component = scene.CreateObject(name + " logger").AddComponent<LoggerComponent>();
        component.loggerName = std::move(name);
        component.errorOnly = errorOnly;
        return component;
    }
    // Flushes first, so entries that still wait for the timer are included. A missing file gives
    // an empty list, which is what a test expects when all messages were dropped.
    std::vector<std::string> FileLines(std::string_view name) {
        Logger::GetInstance().WriteRemainingLogs();
        return std::filesystem::exists(folder.File(name)) ? folder.Lines(folder.File(name))
                                                          : std::vector<std::string>{};
    }

    // Constructed before SetUp runs, so the persistent folder already points here when the first
    // component asks for it.
    LogFolder folder;
};

TEST(LoggerComponentConvert, MapsEngineLogTypesToLevels) {
    struct Case {
        Engine::LogType type;
        const LogLevel& level;
    };
    // The value 99 is no engine log type and stands for an unknown one, which has to fall back to
    // NORMAL.
    const Case cases[] = {
        {Engine::LogType::Error, LogLevel::ERROR},     {Engine::LogType::Assert, LogLevel::ERROR},
        {Engine::LogType::Warning, LogLevel::WARNING}, {Engine::LogType::Information, LogLevel::NORMAL},
        {Engine::LogType::Exception, LogLevel::ERROR}, {static_cast<Engine::LogType>(99), LogLevel::NORMAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoggerComponent::Convert(c.type).Name(), c.level.Name()) << static_cast<int>(c.type);
    }
}

struct Capture {
    Engine::LogType type;
    bool errorOnly;
    std::optional<std::string> level; // none: dropped
};

void PrintTo(const Capture& c, std::ostream* out) {
    *out << Engine::ToString(c.type) << (c.errorOnly ? ", errors only" : "");
}

class LoggerComponentCapture : public LoggerComponentTest, public ::testing::WithParamInterface<Capture> {};

TEST_P(LoggerComponentCapture, EveryKeptEngineMessageBecomesItsTextThenItsStackTraceAtOneLevel) {
    const Capture& c = GetParam();
    StartScene([&](Engine::Scene& scene) { AddLogger(scene, "Lugaw", c.errorOnly); });
    Engine::Log::Write(c.type, "something happened", "  at Somewhere()");
    // Without a stack trace the second entry is still written, with an empty message, so two
    // messages make four lines.
    Engine::Log::Write(c.type, "no trace");
    if (!c.level) {
        // Checked before the flush and again after it: the message was dropped and is not merely
        // waiting in the buffer.
        EXPECT_FALSE(std::filesystem::exists(folder.File("Lugaw")));
        EXPECT_THAT(FileLines("Lugaw"), ElementsAre());
        return;
    }
    const std::string& level = *c.level;
    EXPECT_THAT(FileLines("Lugaw"),
                ElementsAre(level + ": something happened", level + ": " + "  at Somewhere()",
                            level + ": no trace", level + ": "));
}

INSTANTIATE_TEST_SUITE_P(Types, LoggerComponentCapture,
                         ::testing::Values(Capture{Engine::LogType::Information, false, "NORMAL"},
                                           Capture{Engine::LogType::Warning, false, "WARNING"},
                                           Capture{Engine::LogType::Error, false, "ERROR"},
                                           Capture{Engine::LogType::Information, true, std::nullopt},
                                           Capture{Engine::LogType::Warning, true, std::nullopt},
                                           Capture{Engine::LogType::Assert, true, "ERROR"},
                                           Capture{Engine::LogType::Exception, true, "ERROR"}),
                         [](const ::testing::TestParamInfo<Capture>& test) {
                             // The suffix keeps the test names unique, because Information and
                             // Warning appear in both modes: "InformationAll" and
                             // "InformationErrorOnly".
                             return std::string(Engine::ToString(test.param.type)) +
                                    (test.param.errorOnly ? "ErrorOnly" : "All");
                         });

TEST_F(LoggerComponentTest, NamesTheFileAtCreationWhoseReportReachesTheEngineLogButNotTheFile) {
    // Has to exist before the scene starts, as the path is reported during creation.
    LogCapture log;
    StartScene([&](Engine::Scene& scene) { AddLogger(scene, "Lugaw"); });
    const std::string path = folder.path.string() + "/LugawLog.txt";
    EXPECT_EQ(Logger::GetInstance().LogFilePath(), path);
    EXPECT_EQ(log.Count(Engine::LogType::Information, "logFilePath: " + path), 1);
    Engine::Log::Info("hello");
    // The path report is missing from the file because this component was not yet listening when
    // it named the file.
    EXPECT_THAT(FileLines("Lugaw"), ElementsAre("NORMAL: hello", "NORMAL: "));
}

TEST_F(LoggerComponentTest, DrivesTheLoggerEachFrame) {
    StartScene([&](Engine::Scene& scene) { AddLogger(scene, "Lugaw"); });
    Engine::Log::Info("hello");
    // One frame short of the interval nothing is on disk; the next frame starts the writer, which
    // works on its own thread and has to be waited for.
    StepFrames(Logger::WRITE_TIME_INTERVAL - 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("Lugaw")));
    StepFrames(1);
    Logger::GetInstance().WaitForWriter();
    EXPECT_THAT(folder.Lines(folder.File("Lugaw")), ElementsAre("NORMAL: hello", "NORMAL: "));
}

TEST_F(LoggerComponentTest, TwoComponentsShareTheLoggerBufferEachMessageTwiceAndAdvanceTheTimerTwice) {
    StartScene([&](Engine::Scene& scene) {
        AddLogger(scene, "First");
        AddLogger(scene, "Second");
    });
    // There is one logger and one name: the component created last decides the file, and "First"
    // gets none.
    EXPECT_EQ(Logger::GetInstance().LogFilePath(), folder.File("Second").string());
    // Both components hear this call and buffer text and trace, which makes four entries; the path
    // report adds two, hence six lines.
    Engine::Log::Warning("twice");
    // Two updates of one second per frame: the interval has passed in the third frame.
    StepFrames(2);
    // Four seconds have been counted here, one less than the interval of five.
    EXPECT_FALSE(std::filesystem::exists(folder.File("Second")));
    StepFrames(1);
    Logger::GetInstance().WaitForWriter();
    EXPECT_FALSE(std::filesystem::exists(folder.File("First")));
    // The first component listens already when the second names the file, so it buffers that report.
    EXPECT_THAT(folder.Lines(folder.File("Second")),
                ElementsAre("NORMAL: logFilePath: " + folder.File("Second").string(),
                            "NORMAL: ", "WARNING: twice", "WARNING: ", "WARNING: twice", "WARNING: "));
}

TEST_F(LoggerComponentTest, ListensOnlyWhileEnabledAndNeverAfterItIsDestroyed) {
    LoggerComponent* component = nullptr;
    StartScene([&](Engine::Scene& scene) { component = &AddLogger(scene, "Lugaw"); });
    // What is logged while the component is disabled is lost to the file, not delivered later when
    // it is enabled again.
    component->SetEnabled(false);
    Engine::Log::Info("while disabled");
    component->SetEnabled(true);
    Engine::Log::Info("enabled again");
    // No frame is stepped before the next message, so the destruction itself must end the
    // listening. The pointer is not used after this.
    Engine::Destroy(component->Owner());
    Engine::Log::Info("after destruction");
    EXPECT_THAT(FileLines("Lugaw"), ElementsAre("NORMAL: enabled again", "NORMAL: "));
}

} // namespace
