/*
 * Runs queued commands one at a time on a worker thread, in the order they were added. OnFrame
 * starts the next command once the previous worker has ended, so at most one starts per frame. The
 * queue is used without a lock, so Enqueue belongs on the thread that runs OnFrame.
 */
#include "Common.Components/ThreadedCommandQueue.h"

#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

#include <utility>

namespace Common {

namespace {
// A weak handle: once the queue object is destroyed this reads as null, and Instance makes a new
// one.
Engine::Weak<ThreadedCommandQueue> onlyInstance;
}

ThreadedCommandQueue& ThreadedCommandQueue::Instance() {
    if (ThreadedCommandQueue* existing = onlyInstance.Get()) {
        return *existing;
    }
    Engine::SceneObject& object = Engine::CreateObject("ThreadedCommandQueue");
    object.AddComponent<DontDestroyOnLoadComponent>();
    ThreadedCommandQueue& made = object.AddComponent<ThreadedCommandQueue>();
    onlyInstance = made;
    return made;
}

void ThreadedCommandQueue::Enqueue(std::shared_ptr<Command> command) {
    if (Assertion::NotNull(command.get(), this)) {
        commandQueue.push_back(std::move(command));
    }
}

void ThreadedCommandQueue::OnFrame() {
    if (thread.IsAlive()) {
        queueCount = QueueCount();
        return;
    }
    // The worker has ended; this only releases its thread.
    thread.RaiseExitSignal();
    thread.Join();
    if (!commandQueue.empty()) {
        // The worker shares the command, so it lives until Execute returns.
        std::shared_ptr<Command> command = std::move(commandQueue.front());
        commandQueue.pop_front();
        thread = Engine::WorkerThread::Start([command = std::move(command)] { command->Execute(); });
    }
    queueCount = QueueCount();
}

} // namespace Common
