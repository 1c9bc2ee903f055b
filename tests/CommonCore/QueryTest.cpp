/*
 * Checks that a Query passes its request to the one registered provider and returns the answer,
 * and that it throws a FrameworkError while it has none. Registering over an existing provider
 * logs an assertion error but still takes effect. Removal works only for the provider that is
 * registered at the time, whereas ClearProvider drops whichever is there.
 */
#include "CommonCore/Query.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Common::AnyObject;
using Common::Query;

struct Scoreboard {
    int score = 0;
    int GetScore(AnyObject) const { return score; }
};

struct Variables {
    // Starts as something other than an empty string, so the test can tell that the provider
    // really received the default request.
    std::string lastRequest = "unset";
    int Lookup(const std::string& name) {
        lastRequest = name;
        return static_cast<int>(name.size());
    }
};

using ScoreQuery = Query<AnyObject, int>;

std::string ErrorOf(const ScoreQuery& query) {
    try {
        query.Execute();
    } catch (const Common::FrameworkError& error) {
        return error.what();
    }
    // Returned when Execute succeeds, so a comparison with the expected message fails instead of
    // passing unnoticed.
    return "no error";
}

TEST(Query, WithoutProviderFails) {
    ScoreQuery query;
    EXPECT_EQ(ErrorOf(query), "Provider was not specified yet");
    // Giving a request makes no difference: the missing provider fails this form of the call too.
    EXPECT_THROW(query.Execute(&query), Common::FrameworkError);
}

TEST(Query, ExecuteWithoutRequestSendsTheDefault) {
    Variables variables;
    Query<std::string, int> lengths;
    lengths.RegisterProvider(Query<std::string, int>::Provider::Bind<&Variables::Lookup>(&variables));
    EXPECT_EQ(lengths.Execute("Speed"), 5);
    // With no argument the provider gets a default-made string, whose length is 0.
    EXPECT_EQ(lengths.Execute(), 0);
    EXPECT_EQ(variables.lastRequest, "");

    Scoreboard board{42};
    ScoreQuery score;
    score.RegisterProvider(ScoreQuery::Provider::Bind<&Scoreboard::GetScore>(&board));
    EXPECT_EQ(score.Execute(), 42);
}

TEST(Query, SecondProviderIsLoggedAndReplacesTheFirst) {
    LogCapture log;
    Scoreboard first{1};
    Scoreboard second{2};
    ScoreQuery query;
    query.RegisterProvider(ScoreQuery::Provider::Bind<&Scoreboard::GetScore>(&first));
    query.RegisterProvider(ScoreQuery::Provider::Bind<&Scoreboard::GetScore>(&second));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(query.Execute(), 2);
    EXPECT_EQ(query.Execute(), 2);
    // The one entry came from the second registration; executing twice added nothing to the log.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(Query, RemoveProviderForgetsOnlyThatProvider) {
    Scoreboard first{1};
    Scoreboard second{2};
    ScoreQuery query;
    query.RegisterProvider(ScoreQuery::Provider::Bind<&Scoreboard::GetScore>(&second));
    // The same method bound to another object is a different provider, so this call must leave the
    // registered one in place.
    query.RemoveProvider(ScoreQuery::Provider::Bind<&Scoreboard::GetScore>(&first));
    EXPECT_EQ(query.Execute(), 2);
    query.RemoveProvider(ScoreQuery::Provider::Bind<&Scoreboard::GetScore>(&second));
    EXPECT_FALSE(query.HasProvider());

    query.RegisterProvider(ScoreQuery::Provider::Bind<&Scoreboard::GetScore>(&first));
    query.ClearProvider();
    EXPECT_EQ(ErrorOf(query), "Provider was not specified yet");
}

} // namespace
