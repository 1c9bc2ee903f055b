#pragma once

#include "Engine/Core/Compat.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Engine {

// A thread that runs one routine once. The handle owns the thread: it can be asked whether the
// routine is still running, can raise the routine's exit signal and can wait for it. Destroying or
// reassigning a handle raises the exit signal and waits, so no worker outlives what it runs on.
//
// A failure that escapes the routine is written to the engine's log as an exception, as for a
// component's step; the thread then ends normally.
//
// Without threads (LUGAW_SINGLE_THREADED, the browser build) Start runs the routine to its end on the
// caller's thread before it returns.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Release(); }
    WorkerThread(WorkerThread&&) noexcept = default;
    WorkerThread& operator=(WorkerThread&& other) noexcept;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // The routine may take the exit signal to watch for RaiseExitSignal.
    static WorkerThread Start(std::function<void()> routine);
    static WorkerThread Start(std::function<void(Compat::StopToken exitSignal)> routine);

    // Started, and its routine has not returned yet.
    bool IsAlive() const { return alive && alive->load(std::memory_order_acquire); }
    // Asks the routine to end; a routine that does not watch its signal runs on to its end.
    void RaiseExitSignal();
    // Waits for the routine to end and releases the thread; nothing happens without a thread.
    void Join();

private:
    void Release() {
        RaiseExitSignal();
        Join();
    }

#if !LUGAW_SINGLE_THREADED
    std::jthread thread;
#endif
    // Shared with the thread, which clears it as its very last step.
    std::shared_ptr<std::atomic<bool>> alive;
};

} // namespace Engine
