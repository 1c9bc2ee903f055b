#include "Engine/Core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct Registration {
    Log::Callback callback;
    void* context;
};

struct LogState {
    std::recursive_mutex mutex;
    std::vector<Registration> callbacks;
    std::atomic<LogType> echoLevel{LogType::Information};
    std::atomic<bool> echo{true};
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view ToString(LogType type) {
    switch (type) {
    case LogType::Information:
        return "Information";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Exception:
        return "Exception";
    }
    return "Unknown";
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& state = State();
    if (state.echo.load(std::memory_order_relaxed) &&
        type >= state.echoLevel.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(type).size()), ToString(type).data(),
                     static_cast<int>(message.size()), message.data());
        if (!stackTrace.empty()) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        }
    }
    std::lock_guard lock(state.mutex);
    // Walk by index: a callback may add or remove registrations while it runs.
    for (size_t i = 0; i < state.callbacks.size(); ++i) {
        Registration r = state.callbacks[i];
        r.callback(r.context, type, message, stackTrace);
    }
}

void Log::AddCallback(Callback callback, void* context) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.callbacks.push_back({callback, context});
}

void Log::RemoveCallback(Callback callback, void* context) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.callbacks.begin(); it != state.callbacks.end(); ++it) {
        if (it->callback == callback && it->context == context) {
            state.callbacks.erase(it);
            return;
        }
    }
}

void Log::SetEchoLevel(LogType lowest) {
    State().echoLevel.store(lowest);
}

void Log::SetEchoEnabled(bool enabled) {
    State().echo.store(enabled);
}

} // namespace Engine
