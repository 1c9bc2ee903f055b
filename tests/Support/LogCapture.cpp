/*
 * Collects engine log messages through a callback registered for the object's lifetime, with a
 * mutex guarding the list against messages logged from other threads.
 */
#include "LogCapture.h"

LogCapture::LogCapture() {
    Engine::Log::AddCallback(&LogCapture::OnMessage, this);
}

LogCapture::~LogCapture() {
    // Needs the same function and pointer as the registration, or the log would go on calling into
    // a destroyed object.
    Engine::Log::RemoveCallback(&LogCapture::OnMessage, this);
}

void LogCapture::OnMessage(void* self, Engine::LogType type, std::string_view message,
                           std::string_view stackTrace) {
    auto* capture = static_cast<LogCapture*>(self);
    std::lock_guard lock(capture->mutex);
    // Copies the texts, since the views need not outlive the call.
    capture->entries.push_back({type, std::string(message), std::string(stackTrace)});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    // The copy is made under the lock.
    std::lock_guard lock(mutex);
    return entries;
}

std::vector<std::string> LogCapture::Messages(Engine::LogType type) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        if (e.type == type) {
            out.push_back(e.message);
        }
    }
    return out;
}

int LogCapture::Count(Engine::LogType type, const std::string& message) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const Entry& e : entries) {
        n += (e.type == type && e.message == message) ? 1 : 0;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}
