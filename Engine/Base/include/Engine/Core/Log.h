#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType : uint8_t { Information, Warning, Error, Assert, Exception };

std::string_view ToString(LogType type);

// The engine's log. Any thread may write; message callbacks run on the writing thread.
class Log {
public:
    // Called for every message, on the thread that wrote it.
    using Callback = void (*)(void* context, LogType type, std::string_view message,
                              std::string_view stackTrace);

    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    static void Info(std::string_view message) { Write(LogType::Information, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Exception(std::string_view message, std::string_view stackTrace = {}) {
        Write(LogType::Exception, message, stackTrace);
    }

    // A registration is (callback, context); adding the same pair twice registers it twice.
    static void AddCallback(Callback callback, void* context);
    static void RemoveCallback(Callback callback, void* context);

    // Messages at or above this level are also printed to standard error (Information by default
    // in the game, Warning under tests).
    static void SetEchoLevel(LogType lowest);
    static void SetEchoEnabled(bool enabled);
};

} // namespace Engine
