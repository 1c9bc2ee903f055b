/*
 * Checks that captured log messages arrive with their type and trace, and that callbacks may be
 * removed while a message is being delivered. For the latter, three callbacks write to one list,
 * and the first removes registrations in the middle of a message.
 */
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(Log, CallbackSeesEveryMessageUntilRemoved) {
    std::vector<std::string> seen;
    {
        LogCapture capture;
        Engine::Log::Info("one");
        Engine::Log::Exception("boom", "trace");
        auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].type, Engine::LogType::Exception);
        EXPECT_EQ(entries[1].stackTrace, "trace");
    }
    Engine::Log::Info("after");
}

namespace {

// A callback that, at its first message, removes the registrations it was given.
struct Remover {
    // A registration is named by function and context together; the three here share one function
    // and differ in context.
    std::vector<std::pair<Engine::Log::Callback, void*>> toRemove;
    std::vector<std::string>* seen;
    const char* name;

    static void OnMessage(void* self, Engine::LogType, std::string_view message, std::string_view) {
        auto* remover = static_cast<Remover*>(self);
        remover->seen->push_back(std::string(remover->name) + ":" + std::string(message));
        for (const auto& [callback, context] : remover->toRemove) {
            Engine::Log::RemoveCallback(callback, context);
        }
        // Emptied so that the second message removes nothing again.
        remover->toRemove.clear();
    }
};

} // namespace

TEST(Log, ACallbackRemovingRegistrationsSkipsNoneThatIsLeft) {
    struct Case {
        const char* name;
        // Of the three callbacks a, b, c: which ones a removes at the first message.
        std::vector<int> removedByA;
        std::vector<std::string> seen;
    };
    // Taking the second case: a gets "m" and removes itself and b, so b never sees it, while c
    // gets both messages.
    const std::vector<Case> cases = {
        {"itself", {0}, {"a:m", "b:m", "c:m", "b:n", "c:n"}},
        {"itself and the next", {0, 1}, {"a:m", "c:m", "c:n"}},
        {"the last", {2}, {"a:m", "b:m", "a:n", "b:n"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        Remover removers[3] = {{{}, &seen, "a"}, {{}, &seen, "b"}, {{}, &seen, "c"}};
        for (const int k : c.removedByA) {
            removers[0].toRemove.push_back({&Remover::OnMessage, &removers[k]});
        }
        for (Remover& r : removers) {
            Engine::Log::AddCallback(&Remover::OnMessage, &r);
        }
        Engine::Log::SetEchoEnabled(false);
        Engine::Log::Info("m");
        Engine::Log::Info("n");
        Engine::Log::SetEchoEnabled(true);
        // The contexts die with this round of the loop, so none may stay registered. This also
        // runs for those already removed.
        for (Remover& r : removers) {
            Engine::Log::RemoveCallback(&Remover::OnMessage, &r);
        }
        EXPECT_EQ(seen, c.seen) << c.name;
    }
}
