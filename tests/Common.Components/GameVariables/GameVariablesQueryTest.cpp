/*
 * Checks the path of a variable lookup: the static GameVariablesQuery functions ask a provider,
 * and in the scene tests that provider answers from a GameVariables holder filled from XML.
 * Destroying one of these links shows which error comes out. The typed variable tests need no
 * scene; they register a counting provider on the same static query and use its call count to tell
 * a fresh lookup from a kept value.
 */
#include "GameVariablesFixture.h"

#include "Common.Components/GameVariables/BoolGameVariable.h"
#include "Common.Components/GameVariables/FloatGameVariable.h"
#include "Common.Components/GameVariables/GameVariableMap.h"
#include "Common.Components/GameVariables/IntGameVariable.h"
#include "Common.Components/GameVariables/StringGameVariable.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/FrameworkError.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Common::GameVariablesQuery;

const char* const TEXT = "<GameVariables useOverride=\"\"><Entry key=\"name\" value=\"Lugaw\"/>"
                         "<Entry key=\"count\" value=\"-3\"/><Entry key=\"ratio\" value=\"0.25\"/>"
                         "<Entry key=\"on\" value=\"true\"/></GameVariables>";

// Its 0 differs from the -3 in TEXT, so a leftover registration would show in the result.
int32_t AnswerZero(const std::string&) {
    return 0;
}

// Turns the outcome into text that can be compared; an error that is not a FrameworkError passes
// through and fails the test.
std::string ProviderFailure(const std::function<void()>& lookup) {
    try {
        lookup();
    } catch (const Common::FrameworkError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST_F(GameVariablesFixture, QueriesAnswerEachTypeFromTheHolderUntilTheQueryComponentGoes) {
    WriteFile(TEXT);
    StartVariables();
    EXPECT_EQ(GameVariablesQuery::Get("name"), "Lugaw");
    EXPECT_EQ(GameVariablesQuery::GetInt("count"), -3);
    EXPECT_FLOAT_EQ(GameVariablesQuery::GetFloat("ratio"), 0.25f);
    EXPECT_TRUE(GameVariablesQuery::GetBool("on"));

    Engine::Destroy(*variables->Owner().GetComponent<GameVariablesQuery>());
    for (const auto& lookup : std::vector<std::function<void()>>{
             [] { GameVariablesQuery::Get("name"); }, [] { GameVariablesQuery::GetInt("count"); },
             [] { GameVariablesQuery::GetFloat("ratio"); }, [] { GameVariablesQuery::GetBool("on"); }}) {
        EXPECT_EQ(ProviderFailure(lookup), "Provider was not specified yet");
    }
}

TEST_F(GameVariablesFixture, AQueryWhoseHolderIsGoneSaysSo) {
    WriteFile(TEXT);
    StartVariables();
    // The query component is still there as provider and only its holder is missing, so the error
    // differs from the one for no provider.
    Engine::Destroy(*variables);
    EXPECT_EQ(ProviderFailure([] { GameVariablesQuery::Get("name"); }), "gameVariables can't be null");
}

TEST_F(GameVariablesFixture, AQueryComponentWithoutHolderAssertsAndProvidesNothing) {
    LogCapture log;
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Query").AddComponent<GameVariablesQuery>(); });
    EXPECT_EQ(log.Messages(Engine::LogType::Error), (std::vector<std::string>{"AssertionError"}));
    EXPECT_FALSE(GameVariablesQuery::GET_BOOL_GAME_VARIABLE.HasProvider());
}

TEST_F(GameVariablesFixture, StartUpClearsProvidersLeftFromBefore) {
    WriteFile(TEXT);
    GameVariablesQuery::GET_INT_GAME_VARIABLE.RegisterProvider(
        Common::Query<std::string, int32_t>::Provider::Bind<&AnswerZero>());
    StartVariables(); // start-up runs before the scene: no "second provider" fault
    EXPECT_EQ(GameVariablesQuery::GetInt("count"), -3);
}

// A provider that counts its calls and can be told to fail.
class CountingProvider {
public:
    int32_t calls = 0;
    bool fail = false;
    int32_t answer = 1;

    int32_t operator()(const std::string&) {
        // Counted before the failure, so failed lookups show up in calls too.
        ++calls;
        if (fail) {
            throw std::runtime_error("lookup failed");
        }
        return answer;
    }
};

class TypedVariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameVariablesQuery::GET_INT_GAME_VARIABLE.RegisterProvider(
            Common::Query<std::string, int32_t>::Provider::FromCallable(&provider));
    }
    // The query was given a pointer to provider, which dies with the test, so the registration
    // must not outlast it.
    void TearDown() override { GameVariablesQuery::OnDomainReload(); }

    CountingProvider provider;
};

TEST_F(TypedVariableTest, KeepsTheValueUntilReset) {
    Common::IntGameVariable variable("count");
    EXPECT_EQ(variable.Value(), 1);
    provider.answer = 2;
    // Still 1, although the provider would now answer 2: the value is kept and the call count
    // stays at 1.
    EXPECT_EQ(variable.Value(), 1);
    EXPECT_EQ(provider.calls, 1);
    variable.Reset();
    EXPECT_EQ(variable.Value(), 2);
    EXPECT_EQ(provider.calls, 2);
}

TEST_F(TypedVariableTest, AFailedLookupIsAskedAgainNextTime) {
    Common::IntGameVariable variable("count");
    provider.fail = true;
    EXPECT_THROW(variable.Value(), std::runtime_error);
    provider.fail = false;
    EXPECT_EQ(variable.Value(), 1);
    // One call failed and one succeeded; an exception leaves no kept value behind.
    EXPECT_EQ(provider.calls, 2);
}

TEST_F(TypedVariableTest, MapMakesOneVariablePerKeyAndKeepsIt) {
    int made = 0;
    Common::GameVariableMap<int32_t> map([&](const std::string& key) {
        ++made;
        return std::make_unique<Common::IntGameVariable>(key);
    });
    EXPECT_EQ(map.GetValue("a"), 1);
    EXPECT_EQ(map.GetValue("a"), 1);
    EXPECT_EQ(map.GetValue("b"), 1);
    // Three reads but two keys: the second read of a reuses its variable, which also keeps its
    // value, hence two calls as well.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(provider.calls, 2);

    Common::GameVariableMap<int32_t> makesNothing([](const std::string&) { return nullptr; });
    // A factory that returns null is found out at the lookup, a missing factory already in the
    // constructor.
    EXPECT_THROW(makesNothing.GetValue("a"), Common::CantBeNullException);
    EXPECT_THROW(Common::GameVariableMap<int32_t>(nullptr), Common::CantBeNullException);
}

} // namespace
