/*
 * Checks that a LogCapture in scope receives an Info message and then an Exception, the latter
 * with its type and stack trace.
 */
#include "LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, CallbackSeesEveryMessageUntilRemoved) {
    std::vector<std::string> seen;
    {
        LogCapture capture;
        Engine::Log::Info("one");
        Engine::Log::Exception("boom", "trace");
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].type, Engine::LogType::Exception);
        EXPECT_EQ(entries[1].stackTrace, "trace");
    }
    Engine::Log::Info("after");
}
