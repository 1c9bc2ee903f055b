/*
 * Starts a scene with the IntIdTest component, which runs its checks while the scene starts, and
 * compares the lines it logs, in order; the capture is opened first so that none is missed.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/IntIdTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using IntIdTestComponentTest = HeadlessFixture;

TEST_F(IntIdTestComponentTest, LogsEachCheckAsPassedInOrder) {
    LogCapture log;
    StartScene(
        [](Engine::Scene& scene) { scene.CreateObject("IntIdTest").AddComponent<Common::IntIdTest>(); });
    EXPECT_EQ(
        log.Messages(Engine::LogType::Information),
        (std::vector<std::string>{"TestEquality passed", "TestAssignment passed", "TestAsKey passed!"}));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

} // namespace
