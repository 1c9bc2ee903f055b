/*
 * Plays one script of listener changes through a simple model and through a real channel, then
 * compares the order of the calls. Both start with the same registrations and pick what to do next
 * by the number of calls made so far, so one wrong, missing or extra call generally shifts
 * everything after it. Random scripts cover the many combinations, and a small table states the
 * main cases by hand. The two channel types are driven by the same code, with compile-time
 * branches where their interfaces differ.
 */
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/TypedSignal.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

// Listeners that add and remove listeners (themselves, earlier ones, later ones, several at once) and
// dispatch again while a dispatch runs, checked against a plain model of what a dispatch must do: call
// each registration, in list order, exactly once, if it is still registered when its turn comes; a
// Signal also calls registrations made during the dispatch, a TypedSignal does not.
namespace {

constexpr int LISTENERS = 6;
// Counts the outermost dispatch too: depths 0, 1 and 2 run, and a Dispatch op met at depth 2 is
// skipped.
constexpr int MAX_DEPTH = 3;

// For Dispatch the listener number is drawn but not used.
struct Op {
    enum Kind { Add, Remove, Dispatch } kind;
    int listener;
};

// What the listener does at the n-th call of a run, whichever listener it is.
using Script = std::vector<std::vector<Op>>;

// Each call gets 0 to 3 ops, equally likely. Of the ops, 35% add, 55% remove and 10% dispatch
// again.
Script RandomScript(std::mt19937& random) {
    std::uniform_int_distribution<int> listener(0, LISTENERS - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    // The length also makes a run end: calls from the 41st on find no ops, so additions that a
    // Signal calls in the same dispatch cannot feed it forever.
    Script script(40);
    for (std::vector<Op>& ops : script) {
        const int count = percent(random) % 4;
        for (int k = 0; k < count; ++k) {
            const int roll = percent(random);
            const Op::Kind kind = roll < 35 ? Op::Add : roll < 90 ? Op::Remove : Op::Dispatch;
            ops.push_back({kind, listener(random)});
        }
    }
    return script;
}

// The model: registrations are (listener, serial) in list order; removal takes the first of a listener.
class Model {
public:
    Model(const Script& newScript, bool callsLateAdditions) : script(newScript), late(callsLateAdditions) {}

    // The serial tells apart two registrations of one listener and is not reused, so a listener
    // removed and added again counts as a new registration.
    void Add(int listener) { entries.push_back({listener, nextSerial++}); }

    std::vector<int> Run() {
        Dispatch(0);
        return calls;
    }

private:
    struct Entry {
        int listener;
        int serial;
    };

    // "begun" holds the serials present at the start, "called" those already served. Every step
    // searches from the front again, because the last call may have changed the list. With serials
    // 0 to 2 at the start, a registration 3 made during the dispatch is due only if late additions
    // are called. Both sets are local, so a nested dispatch calls anew even those the outer one
    // has served.
    void Dispatch(int depth) {
        std::set<int> begun;
        for (const Entry& e : entries) {
            begun.insert(e.serial);
        }
        std::set<int> called;
        for (;;) {
            const auto due = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
                return called.count(e.serial) == 0 && (late || begun.count(e.serial) != 0);
            });
            if (due == entries.end()) {
                return;
            }
            // Noted before the call, which may erase the entry or grow the vector and so leave
            // "due" invalid. The listener number is passed by value for the same reason.
            called.insert(due->serial);
            Called(due->listener, depth);
        }
    }

    void Called(int listener, int depth) {
        calls.push_back(listener);
        // The index counts calls over the whole run, nested ones included, not within one
        // dispatch.
        const std::size_t n = calls.size() - 1;
        if (n >= script.size()) {
            return;
        }
        for (const Op& op : script[n]) {
            if (op.kind == Op::Add) {
                Add(op.listener);
            } else if (op.kind == Op::Remove) {
                const auto first = std::find_if(entries.begin(), entries.end(),
                                                [&](const Entry& e) { return e.listener == op.listener; });
                if (first != entries.end()) {
                    entries.erase(first);
                }
            } else if (depth + 1 < MAX_DEPTH) {
                Dispatch(depth + 1);
            }
        }
    }

    // Held by reference, so the script must outlive the model.
    const Script& script;
    bool late;
    std::vector<Entry> entries;
    std::vector<int> calls;
    int nextSerial = 0;
};

// The real channel, driven by the same script through listeners bound to probes.
template <typename Channel> class Driven {
public:
    explicit Driven(const Script& newScript) : script(newScript) {
        for (int k = 0; k < LISTENERS; ++k) {
            // Listeners are bound to the address of a probe, and the probe points back to this
            // object. It must therefore stay where it is once a listener has been added.
            probes[static_cast<std::size_t>(k)] = {this, k};
        }
    }

    void Add(int listener) { channel.AddListener(ListenerOf(listener)); }

    std::vector<int> Go() {
        DispatchOnce();
        return calls;
    }

private:
    struct Probe {
        Driven* run;
        int id;
        void OnSignal(const Common::Signal::ISignalParameters*) { run->Called(id); }
        void OnTyped(const int&) { run->Called(id); }
    };

    // Makes a fresh listener at each use. Removal works because one bound to the same method and
    // the same probe matches the one that was added.
    typename Channel::SignalListener ListenerOf(int listener) {
        Probe* probe = &probes[static_cast<std::size_t>(listener)];
        if constexpr (std::is_same_v<Channel, Common::Signal::Signal>) {
            return Channel::SignalListener::template Bind<&Probe::OnSignal>(probe);
        } else {
            return Channel::SignalListener::template Bind<&Probe::OnTyped>(probe);
        }
    }

    // The channel is returned as a temporary and so built directly in the member, which needs no
    // copy or move of the channel.
    static Channel MakeChannel() {
        if constexpr (std::is_same_v<Channel, Common::Signal::Signal>) {
            return Channel("Walked");
        } else {
            return Channel();
        }
    }

    void DispatchOnce() {
        if constexpr (std::is_same_v<Channel, Common::Signal::Signal>) {
            channel.Dispatch();
        } else {
            channel.Dispatch(0);
        }
    }

    // Mirrors the model's Called step by step; the two must read the script alike, or the
    // comparison means nothing.
    void Called(int listener) {
        calls.push_back(listener);
        const std::size_t n = calls.size() - 1;
        if (n >= script.size()) {
            return;
        }
        for (const Op& op : script[n]) {
            if (op.kind == Op::Add) {
                Add(op.listener);
            } else if (op.kind == Op::Remove) {
                channel.RemoveListener(ListenerOf(op.listener));
            } else if (depth + 1 < MAX_DEPTH) {
                // The depth is a member because the call comes back through the channel, whose
                // callbacks have no room for it.
                ++depth;
                DispatchOnce();
                --depth;
            }
        }
    }

    const Script& script;
    Channel channel = MakeChannel();
    std::array<Probe, LISTENERS> probes{};
    std::vector<int> calls;
    int depth = 0;
};

template <typename Channel> void CheckAgainstTheModel(bool callsLateAdditions) {
    // A duplicate typed listener is logged; the log is not what this test is about.
    LogCapture log;
    // A fixed seed makes the rounds repeat, so a failing round number can be run again. The
    // standard leaves the distribution's algorithm open, so another library may yield other
    // scripts.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> listener(0, LISTENERS - 1);
    for (int round = 0; round < 2000; ++round) {
        const Script script = RandomScript(random);
        Model model(script, callsLateAdditions);
        Driven<Channel> run(script);
        // Runs from 1 to 8. With 7 or 8 registrations among 6 listeners, at least one is
        // registered twice.
        const int registered = 1 + round % 8;
        for (int k = 0; k < registered; ++k) {
            const int id = listener(random);
            model.Add(id);
            run.Add(id);
        }
        ASSERT_EQ(run.Go(), model.Run()) << "round " << round;
    }
}

// Table of hand-made cases the random rounds stand for, readable on failure.
struct Case {
    const char* name;
    std::vector<int> registered;
    // Ops at the first call.
    std::vector<Op> atFirstCall;
    // The two lists differ where an op adds a listener: a Signal calls it in the same dispatch, a
    // TypedSignal does not.
    std::vector<int> typedCalls;
    std::vector<int> signalCalls;
};

} // namespace

TEST(DispatchUnderChange, SignalCallsEachLiveRegistrationOnceLikeTheModel) {
    CheckAgainstTheModel<Common::Signal::Signal>(true);
}

TEST(DispatchUnderChange, TypedSignalCallsEachLiveRegistrationOnceLikeTheModel) {
    CheckAgainstTheModel<Common::Signal::TypedSignal<int>>(false);
}

TEST(DispatchUnderChange, RemovalsDuringTheFirstCall) {
    const std::vector<Case> cases = {
        {"the first removes itself: the next one still runs",
         {0, 1, 2},
         {{Op::Remove, 0}},
         {0, 1, 2},
         {0, 1, 2}},
        {"the first removes the next", {0, 1, 2}, {{Op::Remove, 1}}, {0, 2}, {0, 2}},
        {"the first removes itself and the last, adds one",
         {0, 1, 2},
         {{Op::Remove, 0}, {Op::Remove, 2}, {Op::Add, 3}},
         {0, 1},
         {0, 1, 3}},
        {"a duplicate: the first registration goes", {0, 1, 0}, {{Op::Remove, 0}}, {0, 1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // The script has a single entry, so the first call alone acts and the later ones are just
        // recorded. In the duplicate case the first call removes registration one of listener 0; 1
        // and the second 0 still run, giving 0, 1, 0.
        Script script{c.atFirstCall};
        Driven<Common::Signal::Signal> signal(script);
        Driven<Common::Signal::TypedSignal<int>> typed(script);
        LogCapture log;
        for (const int id : c.registered) {
            signal.Add(id);
            typed.Add(id);
        }
        EXPECT_EQ(signal.Go(), c.signalCalls) << c.name;
        EXPECT_EQ(typed.Go(), c.typedCalls) << c.name;
    }
}
