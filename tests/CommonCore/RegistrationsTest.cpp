/*
 * Checks that a Registrations object takes back exactly the signal listeners and query providers
 * added through it, whether it is destroyed, told to undo or moved from. The tests build handlers
 * on one shared set of channels, end some of the registrations, and then count listeners, dispatch
 * or run the query to see what is left. A handler's running total is also its answer to the query,
 * so one number shows both listening and providing.
 */
#include "CommonCore/Registrations.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Common::AnyObject;
using Common::Query;
using Common::Registrations;
using Common::Signal::ISignalParameters;
using Common::Signal::Signal;
using Common::Signal::TypedSignal;

struct Channels {
    Signal reset{"ResetGame"};
    Signal started{"GameStarted"};
    Signal ended{"GameEnded"};
    TypedSignal<int> added;
    Query<AnyObject, int> score;
};

// A component that registers everything it listens to and provides in one Registrations.
struct ScoreHandler {
    explicit ScoreHandler(Channels& channels) {
        registrations.Add(channels.reset, Signal::SignalListener::Bind<&ScoreHandler::OnSignal>(this));
        registrations.Add(channels.started, Signal::SignalListener::Bind<&ScoreHandler::OnSignal>(this));
        registrations.Add(channels.ended, Signal::SignalListener::Bind<&ScoreHandler::OnSignal>(this));
        registrations.Add(channels.added,
                          TypedSignal<int>::SignalListener::Bind<&ScoreHandler::OnAdded>(this));
        registrations.Provide(channels.score,
                              Query<AnyObject, int>::Provider::Bind<&ScoreHandler::Score>(this));
    }

    void OnSignal(const ISignalParameters*) { ++heard; }
    void OnAdded(int amount) { heard += amount; }
    int Score(AnyObject) const { return heard; }

    int heard = 0;
    // Declared last and so destroyed first: the listeners and the provider bound to this handler
    // are undone while its other members still exist.
    Registrations registrations;
};

class RegistrationsTest : public ::testing::Test {
protected:
    // Adds 13 to the total of a handler registered once: 1 for each of the three plain signals and
    // 10 for the typed one.
    void DispatchAll() {
        channels.reset.Dispatch();
        channels.started.Dispatch();
        channels.ended.Dispatch();
        channels.added.Dispatch(10);
    }

    bool AllEmpty() const {
        return channels.reset.ListenerCount() == 0 && channels.started.ListenerCount() == 0 &&
               channels.ended.ListenerCount() == 0 && channels.added.ListenerCount() == 0 &&
               !channels.score.HasProvider();
    }

    LogCapture log;
    Channels channels;
};

TEST_F(RegistrationsTest, DestroyingTheOwnerUndoesEveryRegistration) {
    {
        ScoreHandler handler(channels);
        DispatchAll();
        EXPECT_EQ(handler.heard, 13);
        EXPECT_EQ(channels.score.Execute(), 13);
        EXPECT_EQ(handler.registrations.Count(), 5u);
    }
    EXPECT_TRUE(AllEmpty());
    EXPECT_THROW(channels.score.Execute(), Common::FrameworkError);
}

TEST_F(RegistrationsTest, UndoesOnlyItsOwnRegistrations) {
    ScoreHandler stays(channels);
    // A second registration of the very same listeners and a replacing provider.
    auto other = std::make_unique<Registrations>();
    // With the next line, reset and added each hold stays twice. Once other is gone a full
    // dispatch must give 13 again; losing both copies would give 2, keeping both 24.
    other->Add(channels.reset, Signal::SignalListener::Bind<&ScoreHandler::OnSignal>(&stays));
    other->Add(channels.added, TypedSignal<int>::SignalListener::Bind<&ScoreHandler::OnAdded>(&stays));
    ScoreHandler replacement(channels);
    // A mark that any dispatch still reaching this handler would raise.
    replacement.heard = 100;

    replacement.registrations.UndoAll();
    replacement.registrations.UndoAll(); // a second undo finds nothing to do
    other.reset();

    stays.heard = 0;
    DispatchAll();
    EXPECT_EQ(stays.heard, 13);
    EXPECT_EQ(replacement.heard, 100);
    // The replacing provider was undone, and the first one had been replaced: no provider is left.
    EXPECT_FALSE(channels.score.HasProvider());
}

TEST_F(RegistrationsTest, ProviderThatWasReplacedLeavesTheNewOne) {
    std::optional<ScoreHandler> first(std::in_place, channels);
    ScoreHandler second(channels);
    // first would answer 0, so a 7 proves that second's provider is the one left.
    second.heard = 7;
    first.reset();
    EXPECT_EQ(channels.score.Execute(), 7);
}

TEST_F(RegistrationsTest, MovedRegistrationsAreUndoneOnce) {
    ScoreHandler handler(channels);
    Registrations moved = std::move(handler.registrations);
    // The moved-from object owns nothing now, so this call must leave the listeners in place.
    handler.registrations.UndoAll();
    EXPECT_EQ(channels.reset.ListenerCount(), 1);

    Registrations target;
    target.Add(channels.ended, Signal::SignalListener::Bind<&ScoreHandler::OnSignal>(&handler));
    target = std::move(moved); // drops target's own registration first
    // Before the assignment ended had two listeners, handler's own and the one target added.
    EXPECT_EQ(channels.ended.ListenerCount(), 1);
    target.UndoAll();
    EXPECT_TRUE(AllEmpty());
}

} // namespace
