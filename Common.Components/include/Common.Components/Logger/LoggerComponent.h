#pragma once

#include "Common.Components/Logger/LogLevel.h"
#include "Common.Components/Logger/Logger.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"

#include <mutex>
#include <string>
#include <string_view>

// Feeds every message of the engine's log into the file log, and drives the file log each frame.
// Set in the scene: loggerName (the file is "<loggerName>Log.txt" in the persistent data folder) and
// errorOnly (keep only errors, asserts and exceptions). Several may share the one file log.
class LoggerComponent : public Engine::Component {
public:
    std::string loggerName;
    bool errorOnly = false;

    // Held for one engine message, so that its text and its stack trace stand together in the file.
    // Taken before the file log's own lock, never inside it.
    static inline std::mutex SYNC_OBJECT;

    ~LoggerComponent() override;

    static const Common::Logger::LogLevel& Convert(Engine::LogType type);

    // Called by the engine's log on the thread that wrote the message: buffers the text and then the
    // stack trace (possibly empty) as two entries of the same level.
    void HandleLog(std::string_view logString, std::string_view stackTrace, Engine::LogType type);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroying() override;

private:
    static void OnEngineLog(void* self, Engine::LogType type, std::string_view message,
                            std::string_view stackTrace);
    void StopListening();

    Common::Logger::Logger* logger = nullptr;
    bool listening = false;
};
