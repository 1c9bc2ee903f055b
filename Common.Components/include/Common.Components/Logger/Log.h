#pragma once

#include "Common.Components/Logger/LogLevel.h"

#include <chrono>
#include <string>
#include <utility>

namespace Common::Logger {

// One log entry: a level, the message and the moment of the logging call. The moment is kept as a
// clock reading and turned into local date and time only when the entry is written, which keeps the
// logging call cheap.
class Log {
public:
    using Clock = std::chrono::system_clock;

    // Stamped with the current time.
    Log(const LogLevel& newLevel, std::string newMessage)
        : Log(newLevel, std::move(newMessage), Clock::now()) {}
    Log(const LogLevel& newLevel, std::string newMessage, Clock::time_point newTimestamp)
        : level(&newLevel), message(std::move(newMessage)), timestamp(newTimestamp) {}

    const LogLevel& Level() const { return *level; }
    const std::string& Message() const { return message; }
    Clock::time_point Timestamp() const { return timestamp; }

private:
    const LogLevel* level;
    std::string message;
    Clock::time_point timestamp;
};

} // namespace Common::Logger
