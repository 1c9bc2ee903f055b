/*
 * Checks that QuickLogger keeps nothing it is given: after one static and one instance call the
 * count is still 0, so indices 0 and -1 both throw, and clearing changes nothing.
 */
#include "Common.Components/Logger/QuickLogger.h"
#include "Common.Components/Logger/LogLevel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Common::Logger::LogLevel;
using Common::Logger::QuickLogger;

TEST(QuickLogger, RecordsNothingSoEveryIndexIsOutOfRange) {
    QuickLogger::Log("plain");
    QuickLogger::Instance().Log(LogLevel::ERROR, "error");
    EXPECT_EQ(&QuickLogger::Instance(), &QuickLogger::Instance());
    EXPECT_EQ(QuickLogger::Count(), 0);
    EXPECT_THROW(QuickLogger::GetAt(0), std::out_of_range);
    EXPECT_THROW(QuickLogger::GetAt(-1), std::out_of_range);
    QuickLogger::Instance().Clear();
    EXPECT_EQ(QuickLogger::Count(), 0);
}

} // namespace
