#include "Game/StartupHooks.h"
#include "App/BootScene.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Every channel class has invokers, and its start-up operation runs them. So an invoker that does not
// run while the engine starts belongs to a channel class whose start-up operation nobody registered.
// The invokers list themselves, so a channel class added later is checked without naming it here.
TEST(StartupHooks, EveryChannelClassOfTheProgramIsResetAtStartUp) {
    Game::RegisterStartupHooks(); // as the app does before its runtime starts
    std::map<const Common::StaticFieldsInvoker*, int64_t> before;
    for (const Common::StaticFieldsInvoker* invoker : Common::StaticFieldsInvoker::All()) {
        before[invoker] = invoker->Executions();
    }
    // At least the games' own channel classes (five invokers) and the game variables'.
    ASSERT_GE(before.size(), 6u) << [&] {
        std::string names;
        for (const auto& entry : before) {
            names += " " + entry.first->Where();
        }
        return names;
    }();

    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform);
    runtime.RegisterScene("Empty", [](Engine::Scene&) {});
    runtime.Start("Empty");

    for (const auto& [invoker, executions] : before) {
        EXPECT_GT(invoker->Executions(), executions)
            << "the invoker \"" << invoker->FirstMethodName() << "\" declared at " << invoker->Where()
            << " did not run at start-up: register its channel class's start-up operation";
    }
}

} // namespace
