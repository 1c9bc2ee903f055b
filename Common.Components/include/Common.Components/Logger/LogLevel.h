#pragma once

#include <string_view>

namespace Common::Logger {

// The level of a log entry. Exactly three levels exist; they are compared by identity, so an entry
// keeps a reference to one of them rather than a copy.
class LogLevel {
public:
    static const LogLevel NORMAL;
    static const LogLevel WARNING;
    static const LogLevel ERROR;

    LogLevel(const LogLevel&) = delete;
    LogLevel& operator=(const LogLevel&) = delete;

    // Written at the start of the entry's line in the log file.
    std::string_view Name() const { return name; }

    bool operator==(const LogLevel& other) const { return this == &other; }

private:
    constexpr explicit LogLevel(std::string_view newName) : name(newName) {}

    std::string_view name;
};

// Constant-initialised, so they are usable from any static initialiser and any thread.
inline constexpr LogLevel LogLevel::NORMAL{"NORMAL"};
inline constexpr LogLevel LogLevel::WARNING{"WARNING"};
inline constexpr LogLevel LogLevel::ERROR{"ERROR"};

} // namespace Common::Logger
