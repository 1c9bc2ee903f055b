/*
 * Gives static access to one logger object: counting and reading both go to the entry list of the
 * instance that the first use creates.
 */
#include "Common.Components/Logger/QuickLogger.h"

#include <stdexcept>
#include <string>

namespace Common::Logger {

QuickLogger& QuickLogger::Instance() {
    // Created on first use and not deleted, so it can still be used while other static objects are
    // destroyed.
    static QuickLogger* const instance = new QuickLogger();
    return *instance;
}

void QuickLogger::Log(const LogLevel& level, std::string_view message) {
    (void)level;
    (void)message;
}

void QuickLogger::Log(std::string_view message) {
    Instance().Log(LogLevel::NORMAL, message);
}

int32_t QuickLogger::Count() {
    return static_cast<int32_t>(Instance().logList.size());
}

const LogEntry& QuickLogger::GetAt(int32_t index) {
    const std::vector<LogEntry>& list = Instance().logList;
    // With 3 entries the valid indexes are 0 to 2; an empty list refuses every index.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw std::out_of_range("index " + std::to_string(index) + " is outside the quick log of " +
                                std::to_string(list.size()) + " entries");
    }
    return list[static_cast<size_t>(index)];
}

} // namespace Common::Logger
