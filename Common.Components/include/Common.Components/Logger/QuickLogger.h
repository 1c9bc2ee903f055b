#pragma once

#include "Common.Components/Logger/Log.h"
#include "Common.Components/Logger/LogLevel.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Common::Logger {

// An in-memory list of log entries with read access by index. Logging to it records nothing for
// now, so the list stays empty; the bound below is declared for when it does.
class QuickLogger {
public:
    static constexpr int32_t MAX_LOGS = 5000;

    // Made on first use and kept to the end of the process.
    static QuickLogger& Instance();

    QuickLogger(const QuickLogger&) = delete;
    QuickLogger& operator=(const QuickLogger&) = delete;

    // Records nothing.
    void Log(const LogLevel& level, std::string_view message);
    // Passes the message on to the instance at NORMAL.
    static void Log(std::string_view message);

    static int32_t Count();
    // Throws std::out_of_range for an index that is negative or not below Count().
    static const LogEntry& GetAt(int32_t index);

    void Clear() { logList.clear(); }

private:
    QuickLogger() { logList.reserve(1000); }

    std::vector<LogEntry> logList;
};

} // namespace Common::Logger
