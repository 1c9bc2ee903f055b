/*
 * Checks a queue that runs commands one at a time on worker threads while frames on the main
 * thread move it along. A frame has to notice that a command has finished before the next can
 * start, so the tests keep stepping frames while they wait. The commands write to a Journal,
 * shared between the threads and guarded by its mutex, and the tests read progress and order from
 * it.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/Command.h"
#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Common.Components/ThreadedCommandQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Common::ThreadedCommandQueue;
using ::testing::ElementsAre;

class Journal {
public:
    void Note(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() {
        std::lock_guard lock(mutex);
        // Returns a copy made under the lock, so the caller can go through it while a worker adds
        // more.
        return entries;
    }
    size_t Count() { return Entries().size(); }

private:
    std::mutex mutex;
    std::vector<std::string> entries;
};

// Notes its start and end; the first one can be held until the test lets it finish.
class Step : public Common::Command {
public:
    Step(Journal& newJournal, std::string newName, std::latch* newHold = nullptr)
        : journal(newJournal), name(std::move(newName)), hold(newHold) {}
    void Execute() override {
        // Needs no lock of its own: it is written before the first Note, so a test that has seen
        // that entry through the journal's mutex also sees this value.
        ranOn = std::this_thread::get_id();
        journal.Note(name + " start");
        if (hold) {
            hold->wait();
        }
        journal.Note(name + " end");
    }
    std::thread::id ranOn;

private:
    Journal& journal;
    std::string name;
    // Borrowed, and null for a command that runs straight through. The latch must live until the
    // command has passed its wait.
    std::latch* hold;
};

class Failing : public Common::Command {
public:
    void Execute() override { throw std::runtime_error("command failed"); }
};

class ThreadedCommandQueueTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartScene([](Engine::Scene&) {});
    }
    // Steps frames until the journal holds count entries.
    bool StepUntil(Journal& journal, size_t count) {
        // The limit turns a stuck queue into a failed test. With at least 200 microseconds of
        // sleep per frame, the worker gets two seconds or more in all.
        for (int frame = 0; frame < 10000; ++frame) {
            if (journal.Count() >= count) {
                return true;
            }
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
};

TEST_F(ThreadedCommandQueueTest, RunsCommandsOneAtATimeInQueueOrderEachOnAWorkerThread) {
    Journal journal;
    std::latch hold(1);
    auto first = std::make_shared<Step>(journal, "1", &hold);
    auto second = std::make_shared<Step>(journal, "2");
    auto third = std::make_shared<Step>(journal, "3");
    ThreadedCommandQueue& queue = ThreadedCommandQueue::Instance();
    queue.Enqueue(first);
    queue.Enqueue(second);
    queue.Enqueue(third);
    EXPECT_EQ(queue.QueueCount(), 3) << "counted before any frame refreshes the copy";
    EXPECT_EQ(queue.queueCount, 0);

    ASSERT_TRUE(StepUntil(journal, 1));
    // Extra frames give the queue the chance to start a second command while the first is held.
    // The count is 2 because the running command has already left the queue.
    StepFrames(5);
    EXPECT_THAT(journal.Entries(), ElementsAre("1 start"));
    EXPECT_EQ(queue.queueCount, 2);

    hold.count_down();
    // Waits without stepping frames, since a frame could already start command 2 and spoil the
    // check that follows.
    while (journal.Count() < 2) {
        std::this_thread::yield();
    }
    // The next command starts on a frame after the last one is found finished, not before.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(journal.Count(), 2u);

    // Three commands with two entries each.
    ASSERT_TRUE(StepUntil(journal, 6));
    EXPECT_THAT(journal.Entries(), ElementsAre("1 start", "1 end", "2 start", "2 end", "3 start", "3 end"));
    for (const auto& step : {first, second, third}) {
        EXPECT_NE(step->ranOn, std::this_thread::get_id());
    }
    // Gives the public copy of the count time to catch up with the emptied queue.
    StepFrames(2);
    EXPECT_EQ(queue.queueCount, 0);
}

// The failing command writes nothing to the journal, so both awaited entries come from the one
// queued behind it. Its exception ends up in the log and neither stops the queue nor reaches the
// test.
TEST_F(ThreadedCommandQueueTest, AFailingCommandIsLoggedAndTheNextOneStillRuns) {
    LogCapture log;
    Journal journal;
    ThreadedCommandQueue& queue = ThreadedCommandQueue::Instance();
    queue.Enqueue(std::make_shared<Failing>());
    queue.Enqueue(std::make_shared<Step>(journal, "after"));
    ASSERT_TRUE(StepUntil(journal, 2));
    EXPECT_EQ(log.Count(Engine::LogType::Exception, "command failed"), 1);
}

TEST_F(ThreadedCommandQueueTest, AMissingCommandIsReportedAndNotQueued) {
    LogCapture log;
    ThreadedCommandQueue& queue = ThreadedCommandQueue::Instance();
    queue.Enqueue(nullptr);
    EXPECT_EQ(queue.QueueCount(), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
}

// The queue creates its own object on first use and marks it with the component that keeps objects
// over scene changes; the mark is checked after one frame.
TEST_F(ThreadedCommandQueueTest, InstanceIsOneQueueOnItsOwnObjectThatSurvivesSceneLoads) {
    ThreadedCommandQueue& queue = ThreadedCommandQueue::Instance();
    EXPECT_EQ(&ThreadedCommandQueue::Instance(), &queue);
    EXPECT_EQ(queue.Owner().Name(), "ThreadedCommandQueue");
    EXPECT_NE(queue.GetComponent<Common::DontDestroyOnLoadComponent>(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(queue.Owner().SurvivesSceneLoads());
}

} // namespace
