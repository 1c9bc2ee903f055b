#pragma once

#include "Common.Components/Command.h"
#include "Engine/Core/Component.h"
#include "Engine/Threads/WorkerThread.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Common {

// Runs queued commands one after another, each on a worker thread of its own, so that slow work such
// as file access leaves the frame loop alone. The next command starts on the first frame on which the
// previous one is found finished. A command's Execute runs off the main thread and must not call what
// only the main thread may call; a failure that escapes it is logged and the queue goes on.
//
// Enqueue, QueueCount and the frame step are main-thread only.
class ThreadedCommandQueue : public Engine::Component {
public:
    // For debugging purposes only: the number of waiting commands as of the last frame.
    int32_t queueCount = 0;

    // The one queue, on a scene object of its own that survives scene loads; made on first request
    // (again if the last one was destroyed).
    static ThreadedCommandQueue& Instance();

    // Ignores (and reports) a missing command.
    void Enqueue(std::shared_ptr<Command> command);
    // Waiting commands now, the running one not included.
    int32_t QueueCount() const { return static_cast<int32_t>(commandQueue.size()); }

protected:
    void OnFrame() override;

private:
    std::deque<std::shared_ptr<Command>> commandQueue;
    // Destroying the queue waits for the running command.
    Engine::WorkerThread thread;
};

} // namespace Common
