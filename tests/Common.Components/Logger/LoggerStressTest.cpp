/*
 * Lets many threads log through the engine while the main thread steps frames and so keeps
 * starting writers. A recorder listens beside the logger component and notes the same entries in
 * the order they arrive. After all threads are joined and the rest is flushed, the file must match
 * that record line by line, which shows lost, doubled, split or reordered entries.
 */
#include "HeadlessFixture.h"
#include "LogFolder.h"

#include "Common.Components/Logger/Logger.h"
#include "Common.Components/Logger/LoggerComponent.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Common::Logger::Logger;

constexpr int THREADS = 16;
constexpr int MESSAGES_PER_THREAD = 500;

// Sees every engine message right after the logger component, under the same hold of the engine
// log's lock, so it records the order in which messages took the component's lock.
class OrderRecorder {
public:
    // Callbacks are matched by function and object pointer, so the destructor passes the same pair
    // to remove it before the object goes away.
    OrderRecorder() { Engine::Log::AddCallback(&OrderRecorder::OnMessage, this); }
    ~OrderRecorder() { Engine::Log::RemoveCallback(&OrderRecorder::OnMessage, this); }

    std::vector<std::string> lines;

private:
    static void OnMessage(void* self, Engine::LogType type, std::string_view message,
                          std::string_view stackTrace) {
        auto* recorder = static_cast<OrderRecorder*>(self);
        const std::string level(LoggerComponent::Convert(type).Name());
        std::lock_guard lock(recorder->mutex);
        // Both lines are added under one hold of the mutex, as message and stack trace must stay
        // neighbours.
        recorder->lines.push_back(level + ": " + std::string(message));
        recorder->lines.push_back(level + ": " + std::string(stackTrace));
    }
    std::mutex mutex;
};

class LoggerStress : public HeadlessFixture {
protected:
    void TearDown() override {
        HeadlessFixture::TearDown();
        Logger::GetInstance().WriteRemainingLogs();
        Engine::Log::SetEchoEnabled(true);
    }
    LogFolder folder;
};

TEST_F(LoggerStress, SixteenThreadsLoggingWhileFramesRunLeaveEveryEntryOnceBesideItsStackTraceInLockOrder) {
    Engine::Log::SetEchoEnabled(false);
    platform.SetFrameTime(1.0f);
    StartScene([](Engine::Scene& scene) {
        scene.CreateObject("Logger").AddComponent<LoggerComponent>().loggerName = "Stress";
    });
    std::vector<std::string> recorded;
    {
        // Created after the scene has started, so its callback is registered behind the
        // component's.
        OrderRecorder recorder;
        std::atomic<int> running{THREADS};
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([t, &running] {
                const Engine::LogType types[] = {Engine::LogType::Information, Engine::LogType::Warning,
                                                 Engine::LogType::Error};
                for (int i = 0; i < MESSAGES_PER_THREAD; ++i) {
                    // Thread and message number make each id unique, such as "3.14", so a mismatch
                    // points to the message concerned.
                    const std::string id = std::to_string(t) + "." + std::to_string(i);
                    // Every seventh message comes without a stack trace.
                    Engine::Log::Write(types[(t + i) % 3], "message " + id,
                                       i % 7 == 0 ? std::string() : "  at Worker.Step(" + id + ")");
                }
                --running;
            });
        }
        // Writers start and finish while the threads log.
        while (running.load() > 0) {
            // Frames last one second, so a writer can start about every fifth frame while the
            // threads are still logging.
            StepFrames(1);
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        // Flushing after the joins ensures that no worker can add entries behind it.
        Logger::GetInstance().WriteRemainingLogs();
        // Copied here because the recorder ends with this block.
        recorded = recorder.lines;
    }

    // 2 lines for each of 16 * 500 messages make 16000; an empty stack trace still counts as a
    // line.
    ASSERT_EQ(recorded.size(), static_cast<size_t>(2 * THREADS * MESSAGES_PER_THREAD));
    const std::vector<std::string> lines = folder.Lines(folder.File("Stress"));
    ASSERT_EQ(lines.size(), recorded.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Stops at the first difference, since one missing line would shift all that follow.
        ASSERT_EQ(lines[i], recorded[i]) << "line " << i;
    }
}

} // namespace
