#pragma once

#include "Engine/Core/Log.h"

#include <mutex>
#include <string>
#include <vector>

// Records every engine log message written while it lives, so a test can state exactly what was logged.
class LogCapture {
public:
    struct Entry {
        Engine::LogType type;
        std::string message;
        std::string stackTrace;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Messages of one type, in order.
    std::vector<std::string> Messages(Engine::LogType type) const;
    int Count(Engine::LogType type, const std::string& message) const;
    void Clear();

private:
    static void OnMessage(void* self, Engine::LogType type, std::string_view message,
                          std::string_view stackTrace);

    mutable std::mutex mutex;
    std::vector<Entry> entries;
};
