/*
 * Runs a routine on its own thread, with a stop token and a flag that is cleared when the routine
 * ends. Thread and handle share the flag, so it survives a move of the handle. Join does not raise
 * the exit signal: a routine that waits for its token needs RaiseExitSignal first, or Join blocks.
 */
#include "Engine/Threads/WorkerThread.h"

#include "Engine/Core/Log.h"

#include <exception>
#include <utility>

namespace Engine {

namespace {

// Call from a catch block only: the bare throw outside one ends the program.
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
        thread = std::move(other.thread);
        alive = std::move(other.alive);
    }
    return *this;
}

WorkerThread WorkerThread::Start(std::function<void()> routine) {
    return Start([routine = std::move(routine)](std::stop_token) { routine(); });
}

WorkerThread WorkerThread::Start(std::function<void(std::stop_token exitSignal)> routine) {
    WorkerThread worker;
    worker.alive = std::make_shared<std::atomic<bool>>(true);
    worker.thread =
        std::jthread([alive = worker.alive, routine = std::move(routine)](std::stop_token exitSignal) {
            // An exception leaving the thread's function would call std::terminate.
            try {
                routine(std::move(exitSignal));
            } catch (...) {
                ReportEscaped();
            }
            alive->store(false, std::memory_order_release);
        });
    return worker;
}

void WorkerThread::RaiseExitSignal() {
    if (thread.joinable()) {
        thread.request_stop();
    }
}

void WorkerThread::Join() {
    if (thread.joinable()) {
        thread.join();
    }
    alive.reset();
}

} // namespace Engine
