/*
 * Exercises TypedSignal, which passes one value straight to its listeners without any parameter
 * stack. It differs from Signal in ways these tests fix: a dispatch without listeners logs
 * nothing, a duplicate is logged as an error, and a listener added during a dispatch waits for the
 * next one. Removal, by contrast, takes effect within the running dispatch.
 */
#include "CommonCore/Signal/TypedSignal.h"

#include "LogCapture.h"
#include "SignalWatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Common::Signal::TypedSignal;
using Listener = TypedSignal<int>::SignalListener;

class TypedSignalTest : public ::testing::Test {
protected:
    LogCapture log;
    TypedSignal<int> signal;
    SignalWatcher watcher;
};

TEST_F(TypedSignalTest, HandsTheValueToEachListenerInOrder) {
    signal.Dispatch(1); // no listeners: no log line
    watcher.Watch(signal, "a");
    watcher.Watch(signal, "b");
    signal.Dispatch(5);
    EXPECT_EQ(watcher.Fired(), (std::vector<std::string>{"a(5)", "b(5)"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TypedSignalTest, DuplicateIsLoggedAndStillAdded) {
    int total = 0;
    auto add = [&total](const int& value) { total += value; };
    signal.AddListener(Listener::FromCallable(&add));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 0);
    // The assertion only reports: the listener is added all the same, so dispatching 3 makes the
    // total 6.
    signal.AddListener(Listener::FromCallable(&add));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    signal.Dispatch(3);
    EXPECT_EQ(total, 6);

    // Removes one of the two equal entries, so the next dispatch adds 3 once and the total becomes
    // 9.
    signal.RemoveListener(Listener::FromCallable(&add));
    signal.Dispatch(3);
    EXPECT_EQ(total, 9);
}

TEST_F(TypedSignalTest, ListenerAddedDuringDispatchWaitsForTheNext) {
    std::vector<std::string> order;
    auto late = [&order](const int& value) { order.push_back("late" + std::to_string(value)); };
    auto adder = [&](const int& value) {
        order.push_back("adder" + std::to_string(value));
        // Limits the addition to the first dispatch. Without it the second would register the same
        // listener again and log a duplicate.
        if (value == 1) {
            signal.AddListener(Listener::FromCallable(&late));
        }
    };
    signal.AddListener(Listener::FromCallable(&adder));
    signal.Dispatch(1);
    signal.Dispatch(2);
    EXPECT_EQ(order, (std::vector<std::string>{"adder1", "adder2", "late2"}));
}

TEST_F(TypedSignalTest, ListenerRemovedDuringDispatchIsNotCalled) {
    std::vector<std::string> order;
    auto second = [&order](const int&) { order.push_back("second"); };
    auto third = [&order](const int&) { order.push_back("third"); };
    // Removes both followers while the dispatch is under way. Neither may run afterwards, so the
    // dispatch can't simply work through a list copied at its start.
    auto remover = [&](const int&) {
        order.push_back("remover");
        signal.RemoveListener(Listener::FromCallable(&second));
        signal.RemoveListener(Listener::FromCallable(&third));
    };
    signal.AddListener(Listener::FromCallable(&remover));
    signal.AddListener(Listener::FromCallable(&second));
    signal.AddListener(Listener::FromCallable(&third));
    signal.Dispatch(0);
    EXPECT_EQ(order, (std::vector<std::string>{"remover"}));
}

} // namespace
