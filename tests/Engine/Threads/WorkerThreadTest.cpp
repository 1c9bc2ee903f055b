/*
 * Checks the life of a worker thread through its handle: starting, being alive, the exit signal,
 * joining, reassigning and a routine that throws. Latches hold routines at known points, so the
 * checks do not depend on thread timing.
 */
#include "LogCapture.h"

#include "Engine/Threads/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>

namespace {

// Polls instead of sleeping a fixed time, so the test is as fast as the thread allows.
template <typename Condition> bool Eventually(Condition condition) {
    // The limit only matters on failure: it turns an endless wait into a failed test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TEST(WorkerThread, RunsItsRoutineOnceOnAnotherThreadAndIsAliveUntilTheRoutineReturns) {
    // Keeps the routine from returning, so IsAlive can be checked without a race.
    std::latch release(1);
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    Engine::WorkerThread worker = Engine::WorkerThread::Start([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
        release.wait();
    });
    EXPECT_TRUE(worker.IsAlive());
    release.count_down();
    ASSERT_TRUE(Eventually([&] { return !worker.IsAlive(); }));
    // Joining also makes the plain variable ranOn, written by the routine, visible to this thread.
    worker.Join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(worker.IsAlive());
}

TEST(WorkerThread, AHandleWithoutThreadIsNotAliveAndJoinsAndSignalsAsANoOp) {
    Engine::WorkerThread worker;
    EXPECT_FALSE(worker.IsAlive());
    worker.RaiseExitSignal();
    worker.Join();
}

TEST(WorkerThread, TheExitSignalReachesARoutineThatWatchesIt) {
    std::atomic<bool> sawSignal{false};
    Engine::WorkerThread worker = Engine::WorkerThread::Start([&](std::stop_token exitSignal) {
        while (!exitSignal.stop_requested()) {
            std::this_thread::yield();
        }
        sawSignal = true;
    });
    EXPECT_TRUE(worker.IsAlive());
    worker.RaiseExitSignal();
    worker.Join();
    EXPECT_TRUE(sawSignal.load());
}

TEST(WorkerThread, ReassigningOrDestroyingAHandleWaitsForItsRoutine) {
    std::atomic<int> finished{0};
    std::latch releaseSecond(1);
    {
        Engine::WorkerThread worker = Engine::WorkerThread::Start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++finished;
        });
        // Taking over a new thread first waits for the old routine. The second one is held by the
        // latch, so the count below is exactly 1.
        worker = Engine::WorkerThread::Start([&] {
            releaseSecond.wait();
            ++finished;
        });
        EXPECT_EQ(finished.load(), 1) << "the first routine ended before the handle took the second";
        // Must come before the scope ends, because the handle's destructor waits for the routine.
        releaseSecond.count_down();
    }
    EXPECT_EQ(finished.load(), 2);
}

TEST(WorkerThread, AFailureThatEscapesTheRoutineIsLoggedAsAnExceptionAndTheThreadEnds) {
    LogCapture log;
    Engine::WorkerThread worker =
        Engine::WorkerThread::Start([] { throw std::runtime_error("disk on fire"); });
    worker.Join();
    EXPECT_FALSE(worker.IsAlive());
    EXPECT_EQ(log.Count(Engine::LogType::Exception, "disk on fire"), 1);
}

} // namespace
