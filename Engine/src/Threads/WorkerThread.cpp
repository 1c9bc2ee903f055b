/*
 * Runs a routine on its own std::jthread, or to its end inside Start when LUGAW_SINGLE_THREADED is
 * set. In both cases an escaping exception is logged, and only then is the shared alive flag
 * cleared.
 */
#include "Engine/Threads/WorkerThread.h"

#include "Engine/Core/Log.h"

#include <exception>
#include <utility>

namespace Engine {

namespace {

// Call this only from a catch block: the bare throw rethrows the exception being handled, to sort
// it by type.
void ReportEscaped() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "");
    } catch (...) {
        Log::Exception("Unknown exception", "");
    }
}

} // namespace

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        Release();
#if !LUGAW_SINGLE_THREADED
        thread = std::move(other.thread);
#endif
        alive = std::move(other.alive);
    }
    return *this;
}

WorkerThread WorkerThread::Start(std::function<void()> routine) {
    return Start([routine = std::move(routine)](Compat::StopToken) { routine(); });
}

WorkerThread WorkerThread::Start(std::function<void(Compat::StopToken exitSignal)> routine) {
    WorkerThread worker;
    worker.alive = std::make_shared<std::atomic<bool>>(true);
#if LUGAW_SINGLE_THREADED
    try {
        routine(Compat::StopToken{});
    } catch (...) {
        ReportEscaped();
    }
    worker.alive->store(false, std::memory_order_release);
#else
    // The thread holds its own reference to the flag, so its last store stays valid after the
    // worker is moved or joined.
    worker.thread =
        std::jthread([alive = worker.alive, routine = std::move(routine)](std::stop_token exitSignal) {
            try {
                routine(std::move(exitSignal));
            } catch (...) {
                // An exception that left the thread function would end the program through
                // std::terminate.
                ReportEscaped();
            }
            alive->store(false, std::memory_order_release);
        });
#endif
    return worker;
}

void WorkerThread::RaiseExitSignal() {
#if !LUGAW_SINGLE_THREADED
    if (thread.joinable()) {
        thread.request_stop();
    }
#endif
}

void WorkerThread::Join() {
#if !LUGAW_SINGLE_THREADED
    if (thread.joinable()) {
        thread.join();
    }
#endif
    alive.reset();
}

} // namespace Engine
