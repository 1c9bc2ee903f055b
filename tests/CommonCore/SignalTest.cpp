/*
 * These tests pin down how a signal passes parameters to its listeners. ClearParameters puts a
 * fresh set on a stack, AddParameter fills the set on top, and Dispatch shows that set to the
 * listeners in turn and pops it afterwards, also when a listener throws. Because the sets are
 * stacked, a listener can prepare and dispatch the same signal again without disturbing the
 * dispatch it runs in. Listeners are registered by the address of a local callable, so that local
 * has to live as long as its registration is used.
 */
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/FrameworkError.h"

#include "LogCapture.h"
#include "SignalWatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Common::Signal::ConcreteSignalParameters;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;
using Listener = Signal::SignalListener;

// What a listener saw: "none" for no parameter set, "empty" for a set with nothing on its stack,
// else the "Level" parameter.
std::string Seen(const ISignalParameters* parameters) {
    if (parameters == nullptr) {
        return "none";
    }
    // The cast to a reference throws std::bad_cast for another implementation of the interface, so
    // a wrong type fails the test instead of reading as "empty".
    if (!dynamic_cast<const ConcreteSignalParameters&>(*parameters).HasParameters()) {
        return "empty";
    }
    // Stays "no int" when "Level" holds another type. A set that has parameters but no "Level"
    // makes GetParameter throw instead.
    std::string level = "no int";
    parameters->GetParameter<int>("Level").Match([&level](int value) { level = std::to_string(value); });
    return level;
}

// Gives each test its own signal, log capture and watcher. Members are destroyed in reverse order,
// so the watcher goes before the signal it was given, and the log capture goes last.
class SignalTest : public ::testing::Test {
protected:
    // Tells whether nothing is left on the stack, by dispatching once more with a probe as the
    // last listener. The other registered listeners run too, and a leftover set would be popped by
    // the check itself. It needs an earlier ClearParameters: before the first one the probe sees
    // "none", which gives false.
    bool StackIsEmpty() {
        bool empty = false;
        auto probe = [&empty](const ISignalParameters* p) { empty = Seen(p) == "empty"; };
        signal.AddListener(Listener::FromCallable(&probe));
        signal.Dispatch();
        // A listener made anew from the same address matches the registered one. The probe is a
        // local, so it must be off the list before the method returns.
        signal.RemoveListener(Listener::FromCallable(&probe));
        return empty;
    }

    LogCapture log;
    Signal signal{"ResetGame"};
    SignalWatcher watcher;
};

TEST_F(SignalTest, DispatchWithoutListenersLogsInformationAndStillPops) {
    signal.ClearParameters();
    signal.AddParameter("Level", 1);
    signal.Dispatch();

    const auto entries = log.Entries();
    // An assertion, because the next lines index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Engine::LogType::Information);
    EXPECT_EQ(entries[0].message, "There are no listeners to the signal: ResetGame");
    EXPECT_EQ(signal.Name(), "ResetGame");
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(SignalTest, ListenersRunInRegistrationOrderAndDuplicatesCount) {
    watcher.Watch(signal, "first");
    watcher.Watch(signal, "second");
    int extra = 0;
    auto counting = [&extra](const ISignalParameters*) { ++extra; };
    const Listener twice = Listener::FromCallable(&counting);
    signal.AddListener(twice);
    signal.AddListener(twice);

    signal.Dispatch();
    EXPECT_EQ(watcher.Fired(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(extra, 2);

    // Takes out one of the two registrations, so the next dispatch adds one more call: 2 + 1 = 3.
    signal.RemoveListener(twice);
    auto unregistered = [](const ISignalParameters*) {};
    // Removing a listener that was not registered changes nothing and, as the log check below
    // shows, reports nothing.
    signal.RemoveListener(Listener::FromCallable(&unregistered));
    signal.Dispatch();
    EXPECT_EQ(extra, 3);
    EXPECT_EQ(watcher.Fired(), (std::vector<std::string>{"first", "second", "first", "second"}));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SignalTest, ListenerAddedDuringDispatchRunsInTheSameDispatch) {
    std::vector<std::string> order;
    auto late = [&order](const ISignalParameters*) { order.push_back("late"); };
    auto adder = [&](const ISignalParameters*) {
        order.push_back("adder");
        // The name was pushed just before, so the size is 1 only on the adder's first run. The
        // dispatch has to notice the longer list as it goes and must not hold on to a position in
        // the old storage.
        if (order.size() == 1) {
            // Enough additions to move the list's storage under the running dispatch.
            for (int i = 0; i < 5; ++i) {
                signal.AddListener(Listener::FromCallable(&late));
            }
        }
    };
    signal.AddListener(Listener::FromCallable(&adder));
    signal.Dispatch();
    EXPECT_EQ(order, (std::vector<std::string>{"adder", "late", "late", "late", "late", "late"}));
}

TEST_F(SignalTest, ListenersGetNoSetUntilTheFirstClearParameters) {
    watcher.Watch(signal, "heard", &Seen);
    signal.Dispatch();
    signal.ClearParameters();
    signal.AddParameter("Level", 3);
    signal.Dispatch();
    // The second dispatch popped the set with 3, so this one passes a set with nothing on its
    // stack, which is not the same as the null pointer of the first dispatch.
    signal.Dispatch();
    EXPECT_EQ(watcher.Fired(), (std::vector<std::string>{"heard(none)", "heard(3)", "heard(empty)"}));
}

TEST_F(SignalTest, NestedDispatchSeesItsOwnParameters) {
    std::vector<std::string> order;
    auto outerThenInner = [&](const ISignalParameters* p) {
        order.push_back("A:" + Seen(p));
        // Only the outer level starts a nested dispatch. The inner run sees 2 and stops here,
        // which keeps the recursion one level deep.
        if (Seen(p) == "1") {
            signal.ClearParameters();
            signal.AddParameter("Level", 2);
            signal.Dispatch();
        }
    };
    auto reader = [&](const ISignalParameters* p) { order.push_back("B:" + Seen(p)); };
    signal.AddListener(Listener::FromCallable(&outerThenInner));
    signal.AddListener(Listener::FromCallable(&reader));

    signal.ClearParameters();
    signal.AddParameter("Level", 1);
    signal.Dispatch();
    // The outer dispatch calls A with 1, A's nested dispatch runs A and B with 2 and pops that
    // set, and then the outer one goes on to B, which sees 1 again.
    EXPECT_EQ(order, (std::vector<std::string>{"A:1", "A:2", "B:2", "B:1"}));
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(SignalTest, ListenerErrorPopsParametersAndSkipsTheRest) {
    watcher.Watch(signal, "before");
    auto thrower = [](const ISignalParameters*) { throw std::runtime_error("listener failed"); };
    signal.AddListener(Listener::FromCallable(&thrower));
    watcher.Watch(signal, "after");

    signal.ClearParameters();
    signal.AddParameter("Level", 1);
    EXPECT_THROW(signal.Dispatch(), std::runtime_error);
    EXPECT_EQ(watcher.Fired(), (std::vector<std::string>{"before"}));

    // Must come before the stack check, which dispatches again and would otherwise run into the
    // same error.
    signal.RemoveListener(Listener::FromCallable(&thrower));
    EXPECT_TRUE(StackIsEmpty());
}

// Each dispatch has its own number while it runs, a nested one included; after it, and after a
// listener error, the outer number (or 0) is back.
TEST_F(SignalTest, EachDispatchHasItsOwnNumberWhileItRuns) {
    std::vector<uint64_t> seen;
    bool nest = true;
    bool fail = false;
    auto listener = [&](const ISignalParameters*) {
        seen.push_back(signal.CurrentDispatch());
        if (nest) {
            // Cleared before the nested dispatch, since the listener calls itself through it and
            // would otherwise never stop.
            nest = false;
            signal.Dispatch();
            seen.push_back(signal.CurrentDispatch());
        }
        if (fail) {
            throw std::runtime_error("listener failed");
        }
    };
    signal.AddListener(Listener::FromCallable(&listener));
    EXPECT_EQ(signal.CurrentDispatch(), 0u);
    signal.Dispatch();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0], 0u);
    EXPECT_NE(seen[1], seen[0]); // the nested dispatch
    EXPECT_EQ(seen[2], seen[0]); // back in the outer one
    EXPECT_EQ(signal.CurrentDispatch(), 0u);
    // Nesting is off by now, so the failing dispatch records a single number, the fourth in the
    // list.
    fail = true;
    EXPECT_THROW(signal.Dispatch(), std::runtime_error);
    EXPECT_EQ(signal.CurrentDispatch(), 0u);
    EXPECT_NE(seen.back(), seen[0]); // a new dispatch, a new number
    signal.RemoveListener(Listener::FromCallable(&listener));
}

TEST_F(SignalTest, GetParameterIsSomeOnlyForTheStoredType) {
    int target = 0;
    int bigLast = 0;
    std::vector<std::string> results;
    auto reader = [&](const ISignalParameters* p) {
        auto text = [](bool some) { return std::string(some ? "some" : "none"); };
        // A stored int is not converted: "Count" reads as int but not as long or string. A text
        // literal is stored as std::string, and a null pointer gives none even when the type
        // matches.
        results = {
            text(p->GetParameter<int>("Count").IsSome()),
            text(p->GetParameter<std::string>("Count").IsSome()),
            text(p->GetParameter<long>("Count").IsSome()),
            text(p->GetParameter<std::string>("Name") == Common::Option<std::string>::Some("Bowl")),
            text(p->GetParameter<int*>("Target") == Common::Option<int*>::Some(&target)),
            text(p->GetParameter<int*>("Nobody").IsSome()),
            text(p->GetParameter<std::string>("Long").IsSome()),
            text(p->GetParameter<std::array<int, 16>>("Big").IsSome()),
        };
        // Reads the last of the 16 elements, so a copy that lost its tail would not give 99.
        p->GetParameter<std::array<int, 16>>("Big").Match([&](const auto& big) { bigLast = big[15]; });
    };
    signal.AddListener(Listener::FromCallable(&reader));
    signal.ClearParameters();
    // Too big to sit inside its box; added first so that the map's growth moves it.
    std::array<int, 16> big{};
    big[15] = 99;
    signal.AddParameter("Big", big);
    signal.AddParameter("Count", 1);
    signal.AddParameter("Count", 7); // replaces
    signal.AddParameter("Name", "Bowl");
    signal.AddParameter("Target", &target);
    signal.AddParameter("Nobody", static_cast<int*>(nullptr));
    signal.AddParameter("Long", std::string(100, 'x'));
    signal.Dispatch();
    EXPECT_EQ(results,
              (std::vector<std::string>{"some", "none", "none", "some", "some", "none", "some", "some"}));
    EXPECT_EQ(bigLast, 99);
}

// Keys are told apart by every byte whatever their length: keys of the same letters but another
// length, and keys that differ only in their middle byte (where no word of a short-key comparison
// starts or ends), each keep their own value.
TEST_F(SignalTest, KeysOfEveryLengthAreToldApart) {
    std::vector<std::string> keys;
    for (size_t length = 0; length <= 24; ++length) {
        keys.emplace_back(length, 'k');
        // From length 3 on, the middle byte is neither the first nor the last: index 1 for length
        // 3, index 12 for length 24. With the empty key this makes 25 plain keys and 22 altered
        // ones, 47 in all.
        if (length >= 3) {
            std::string other(length, 'k');
            other[length / 2] = 'm';
            keys.push_back(other);
        }
    }
    std::vector<int> read;
    auto reader = [&](const ISignalParameters* p) {
        for (const std::string& key : keys) {
            p->GetParameter<int>(key).Match([&read](int value) { read.push_back(value); });
        }
    };
    signal.AddListener(Listener::FromCallable(&reader));
    signal.ClearParameters();
    std::vector<int> expected;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The value is the key's index. If two keys were taken for one, the later value would
        // replace the earlier and show up twice in what the listener reads.
        signal.AddParameter(keys[i], static_cast<int>(i));
        expected.push_back(static_cast<int>(i));
    }
    signal.Dispatch();
    EXPECT_EQ(read, expected);
}

TEST_F(SignalTest, ReusedMapsForgetEarlierValues) {
    std::vector<std::string> rounds;
    auto reader = [&](const ISignalParameters* p) {
        std::string round = p->GetParameter<int>("Count").IsSome() ? "int" : "text";
        p->GetParameter<std::string>("Count").Match([&](const std::string& text) { round += ":" + text; });
        try {
            // Throws when the set has no "Extra", which skips the next line. A value left over
            // from an even round would therefore turn an odd round into "text:seven,extra".
            p->GetParameter<int>("Extra");
            round += ",extra";
        } catch (const Common::FrameworkError&) {
        }
        rounds.push_back(round);
    };
    signal.AddListener(Listener::FromCallable(&reader));
    // Enough dispatches to come back to maps that earlier ones filled.
    std::vector<std::string> expected;
    for (int round = 0; round < 20; ++round) {
        signal.ClearParameters();
        if (round % 2 == 0) {
            signal.AddParameter("Count", round);
            signal.AddParameter("Extra", 1);
            expected.push_back("int,extra");
        } else {
            signal.AddParameter("Count", "seven");
            expected.push_back("text:seven");
        }
        signal.Dispatch();
    }
    EXPECT_EQ(rounds, expected);
}

TEST_F(SignalTest, MisuseOfParametersThrowsNamingTheKey) {
    // True only if the action throws a FrameworkError whose message holds the key in double
    // quotes. No error gives false, and other exceptions pass through to the test.
    auto throwsNaming = [](auto&& action, const std::string& key) {
        try {
            action();
        } catch (const Common::FrameworkError& error) {
            return std::string(error.what()).find("\"" + key + "\"") != std::string::npos;
        }
        return false;
    };
    // No ClearParameters has run yet, so there is no set to add to.
    EXPECT_TRUE(throwsNaming([&] { signal.AddParameter("Early", 1); }, "Early"));

    std::vector<bool> named;
    auto reader = [&](const ISignalParameters* p) {
        named.push_back(throwsNaming([&] { p->GetParameter<int>("Missing"); }, "Missing"));
    };
    signal.AddListener(Listener::FromCallable(&reader));
    signal.ClearParameters();
    signal.AddParameter("Present", 1);
    signal.Dispatch(); // key not in the map
    signal.Dispatch(); // nothing on the stack
    EXPECT_EQ(named, (std::vector<bool>{true, true}));
    // Both dispatches are over and the one set is popped, so adding needs a new ClearParameters
    // first, just as at the start.
    EXPECT_TRUE(throwsNaming([&] { signal.AddParameter("Late", 1); }, "Late"));
}

} // namespace
