#pragma once

#include "Common.Components/Logger/LogLevel.h"

#include <chrono>
#include <string>
#include <utility>

namespace Common::Logger {

// One log entry: a level, the message and the moment of the logging call. The moment is kept as a
// clock reading and turned into local date and time only when the entry is written, which keeps the
// logging call cheap. Called LogEntry in code, beside the logger's Log calls and the engine's Log;
// Log stays as its other name.
class LogEntry {
public:
    using Clock = std::chrono::system_clock;

    // Stamped with the current time.
    LogEntry(const LogLevel& newLevel, std::string newMessage)
        : LogEntry(newLevel, std::move(newMessage), Clock::now()) {}
    LogEntry(const LogLevel& newLevel, std::string newMessage, Clock::time_point newTimestamp)
        : level(&newLevel), message(std::move(newMessage)), timestamp(newTimestamp) {}

    const LogLevel& Level() const { return *level; }
    const std::string& Message() const { return message; }
    Clock::time_point Timestamp() const { return timestamp; }

private:
    const LogLevel* level;
    std::string message;
    Clock::time_point timestamp;
};

using Log = LogEntry;

} // namespace Common::Logger
