/*
 * Forwards the engine's log messages to the shared file logger while the component is enabled.
 * OnCreated must come before OnFrame, since it sets the logger that OnFrame drives. The listening
 * flag pairs each added callback with one removal, whichever of disabling, destroying or the
 * destructor comes first.
 */
#include "Common.Components/Logger/LoggerComponent.h"

using Common::Logger::LogLevel;

LoggerComponent::~LoggerComponent() {
    // The engine's log must never call into a freed component, however it ends.
    StopListening();
}

const LogLevel& LoggerComponent::Convert(Engine::LogType type) {
    switch (type) {
    // Asserts and exceptions count as errors, so they also pass the errorOnly filter.
    case Engine::LogType::Error:
    case Engine::LogType::Assert:
    case Engine::LogType::Exception:
        return LogLevel::ERROR;
    case Engine::LogType::Warning:
        return LogLevel::WARNING;
    case Engine::LogType::Information:
        return LogLevel::NORMAL;
    }
    return LogLevel::NORMAL;
}

void LoggerComponent::HandleLog(std::string_view logString, std::string_view stackTrace,
                                Engine::LogType type) {
    // Messages can arrive on several threads; the lock keeps each message and its stack trace,
    // logged as two entries, together among those from this component.
    std::lock_guard lock(SYNC_OBJECT);
    const LogLevel& level = Convert(type);
    if (logger && (!errorOnly || level == LogLevel::ERROR)) {
        logger->Log(level, logString);
        logger->Log(level, stackTrace);
    }
}

void LoggerComponent::OnCreated() {
    logger = &Common::Logger::Logger::GetInstance();
    logger->SetName(loggerName);
}

void LoggerComponent::OnEnabled() {
    if (!listening) {
        Engine::Log::AddCallback(&LoggerComponent::OnEngineLog, this);
        listening = true;
    }
}

void LoggerComponent::OnFrame() {
    logger->Update();
}

void LoggerComponent::OnDisabled() {
    StopListening();
}

void LoggerComponent::OnDestroying() {
    StopListening();
}

void LoggerComponent::OnEngineLog(void* self, Engine::LogType type, std::string_view message,
                                  std::string_view stackTrace) {
    static_cast<LoggerComponent*>(self)->HandleLog(message, stackTrace, type);
}

void LoggerComponent::StopListening() {
    // Repeated calls do nothing, so every way out may call this.
    if (listening) {
        // Waits for a message being delivered on another thread, so none arrives after this.
        Engine::Log::RemoveCallback(&LoggerComponent::OnEngineLog, this);
        listening = false;
    }
}
