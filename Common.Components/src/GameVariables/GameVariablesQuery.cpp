/*
 * Lets code look up game variables through static functions without knowing the object that holds
 * them. Each static getter executes a query channel; OnCreated binds the four channels to the
 * Answer methods of this component, which forward to its GameVariables. A lookup therefore gets
 * its value only between OnCreated and OnDestroying of a component that has a holder.
 */
#include "Common.Components/GameVariables/GameVariablesQuery.h"

#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "Engine/Core/Runtime.h"

namespace Common {

namespace {

// Registered as the program starts, so that the channels are empty before the first scene loads.
[[maybe_unused]] const bool startupHookAdded =
    (Engine::Runtime::AddStartupHook(&GameVariablesQuery::OnDomainReload), true);

} // namespace

// The channels are static and outlive any one component, so they are emptied as a whole here.
void GameVariablesQuery::OnDomainReload() {
    CLEAR_PROVIDERS.Execute();
}

std::string GameVariablesQuery::Get(const std::string& key) {
    return GET_STRING_GAME_VARIABLE.Execute(key);
}
int32_t GameVariablesQuery::GetInt(const std::string& key) {
    return GET_INT_GAME_VARIABLE.Execute(key);
}
float GameVariablesQuery::GetFloat(const std::string& key) {
    return GET_FLOAT_GAME_VARIABLE.Execute(key);
}
bool GameVariablesQuery::GetBool(const std::string& key) {
    return GET_BOOL_GAME_VARIABLE.Execute(key);
}

void GameVariablesQuery::OnCreated() {
    // Without a holder there is nothing to answer from: the queries stay without provider, and a lookup
    // says so, rather than failing inside a provider.
    if (!Assertion::NotNull(gameVariables, this)) {
        return;
    }
    // The bound providers keep a plain pointer to this component, which is why registrations must
    // be undone before it goes away.
    registrations.Provide(
        GET_STRING_GAME_VARIABLE,
        decltype(GET_STRING_GAME_VARIABLE)::Provider::Bind<&GameVariablesQuery::AnswerString>(this));
    registrations.Provide(
        GET_INT_GAME_VARIABLE,
        decltype(GET_INT_GAME_VARIABLE)::Provider::Bind<&GameVariablesQuery::AnswerInt>(this));
    registrations.Provide(
        GET_FLOAT_GAME_VARIABLE,
        decltype(GET_FLOAT_GAME_VARIABLE)::Provider::Bind<&GameVariablesQuery::AnswerFloat>(this));
    registrations.Provide(
        GET_BOOL_GAME_VARIABLE,
        decltype(GET_BOOL_GAME_VARIABLE)::Provider::Bind<&GameVariablesQuery::AnswerBool>(this));
}

// Also right when OnCreated returned early: nothing was registered then.
void GameVariablesQuery::OnDestroying() {
    registrations.UndoAll();
}

// Looked up again for each answer, because the holder may have gone since OnCreated checked it;
// the caller then gets an exception instead of a null dereference.
GameVariables& GameVariablesQuery::Variables() const {
    GameVariables* variables = gameVariables.Get();
    if (!variables) {
        throw CantBeNullException("gameVariables");
    }
    return *variables;
}

std::string GameVariablesQuery::AnswerString(const std::string& key) {
    return Variables().Get(key);
}
int32_t GameVariablesQuery::AnswerInt(const std::string& key) {
    return Variables().GetInt(key);
}
float GameVariablesQuery::AnswerFloat(const std::string& key) {
    return Variables().GetFloat(key);
}
bool GameVariablesQuery::AnswerBool(const std::string& key) {
    return Variables().GetBool(key);
}

} // namespace Common
