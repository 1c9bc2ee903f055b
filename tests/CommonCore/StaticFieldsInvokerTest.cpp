/*
 * Shows how a StaticFieldsInvoker calls methods by name on a list of channels, first with real
 * channels and then with recording ones. Execute takes the names in the order given and runs each
 * over the fields in order, passing by a field that lacks the method. The sample channels are
 * static, so their state outlasts a single test, and what is registered on them has to be cleared
 * again.
 */
#include "CommonCore/StaticFieldsInvoker.h"
#include "CommonCore/Query.h"
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/TypedSignal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Common::AnyObject;
using Common::Query;
using Common::StaticFieldsInvoker;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;
using Common::Signal::TypedSignal;

// A channel class as the games write one: channels made on first use, listed for its invokers.
struct SampleChannels {
    // The signal is built on the first call, and later calls return the same object.
    static Signal& RESET_GAME() {
        static Signal signal("ResetGame");
        return signal;
    }
    static TypedSignal<int>& ADD_POINTS() {
        static TypedSignal<int> signal;
        return signal;
    }
    static Query<AnyObject, int>& GET_SCORE() {
        static Query<AnyObject, int> query;
        return query;
    }
    static StaticFieldsInvoker& CLEAR_PROVIDERS() {
        // Calling the accessors as arguments builds the channels before the invoker, so they are
        // also destroyed after it at program exit.
        static StaticFieldsInvoker invoker("ClearProvider", RESET_GAME(), ADD_POINTS(), GET_SCORE());
        return invoker;
    }
    static StaticFieldsInvoker& CLEAR_LISTENERS() {
        // The last field is itself an invoker, which is thereby built before this one too.
        static StaticFieldsInvoker invoker("ClearListeners", RESET_GAME(), ADD_POINTS(), GET_SCORE(),
                                           CLEAR_PROVIDERS());
        return invoker;
    }

    static void ResetStatic() {
        CLEAR_PROVIDERS().Execute();
        CLEAR_LISTENERS().Execute();
    }
};

struct Listener {
    void OnReset(const ISignalParameters*) {}
    void OnPoints(const int&) {}
    int Score(AnyObject) const { return 1; }
};

TEST(StaticFieldsInvoker, StartUpResetEmptiesEveryChannelAndCanRunAgain) {
    Listener listener;
    SampleChannels::RESET_GAME().AddListener(Signal::SignalListener::Bind<&Listener::OnReset>(&listener));
    SampleChannels::ADD_POINTS().AddListener(
        TypedSignal<int>::SignalListener::Bind<&Listener::OnPoints>(&listener));
    SampleChannels::GET_SCORE().RegisterProvider(
        Query<AnyObject, int>::Provider::Bind<&Listener::Score>(&listener));

    // Run alone first to show that it empties the query but leaves the listener on the signal in
    // place.
    SampleChannels::CLEAR_PROVIDERS().Execute();
    EXPECT_FALSE(SampleChannels::GET_SCORE().HasProvider());
    EXPECT_EQ(SampleChannels::RESET_GAME().ListenerCount(), 1);

    SampleChannels::ResetStatic();
    // The second run meets channels that are already empty and must cope with that. The clearing
    // also matters because the channels outlive the local listener they were bound to.
    SampleChannels::ResetStatic();
    EXPECT_EQ(SampleChannels::RESET_GAME().ListenerCount(), 0);
    EXPECT_EQ(SampleChannels::ADD_POINTS().ListenerCount(), 0);
    EXPECT_FALSE(SampleChannels::GET_SCORE().HasProvider());
}

// Records which of its operations ran, to show the order of an Execute.
struct RecordingChannel {
    // Shared by the recording channels, so calls on different ones land in a single sequence. The
    // vector must outlive them.
    std::vector<std::string>* log;
    std::string name;
    void ClearListeners() { log->push_back(name + ".ClearListeners"); }
    void ClearProvider() { log->push_back(name + ".ClearProvider"); }
};

TEST(StaticFieldsInvoker, RunsEachNameOverTheFieldsInOrderAndSkipsTheRest) {
    std::vector<std::string> log;
    RecordingChannel first{&log, "first"};
    RecordingChannel second{&log, "second"};
    int plainMember = 0;

    StaticFieldsInvoker invoker("ClearProvider");
    // The int has no methods at all and is skipped, not rejected.
    invoker.AddField(first).AddField(plainMember).AddField(second);
    // "Unknown" exists on none of the fields and leaves no trace, and the name after it still
    // runs. The name given to the constructor comes first.
    invoker.AddMethod("Unknown").AddMethod("ClearListeners");
    invoker.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"first.ClearProvider", "second.ClearProvider",
                                             "first.ClearListeners", "second.ClearListeners"}));
}

} // namespace
