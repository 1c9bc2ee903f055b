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

// Where one message's walk over the callbacks stands. Removal moves later registrations down one
// place, so the walks in progress (nested when a callback writes) are told, and none skips the
// registration that moved into a freed slot.
struct Walk {
    size_t next = 0;
    size_t end = 0;
    Walk* outer = nullptr;
};

struct LogState {
    std::recursive_mutex mutex;
    std::vector<Registration> callbacks;
    // Guarded by mutex, like callbacks.
    Walk* walks = nullptr;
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
    // Each registration made before the message is called once if it is still there at its turn; a
    // callback may add or remove registrations while it runs.
    Walk walk{0, state.callbacks.size(), state.walks};
    state.walks = &walk;
    struct Unlink {
        LogState& state;
        Walk& walk;
        ~Unlink() { state.walks = walk.outer; }
    } unlink{state, walk};
    while (walk.next < walk.end) {
        Registration r = state.callbacks[walk.next++];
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
            const auto index = static_cast<size_t>(it - state.callbacks.begin());
            state.callbacks.erase(it);
            for (Walk* walk = state.walks; walk != nullptr; walk = walk->outer) {
                walk->next -= index < walk->next ? 1 : 0;
                walk->end -= index < walk->end ? 1 : 0;
            }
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
