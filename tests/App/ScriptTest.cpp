/*
 * Checks how a script's type and key lines are read, and the errors for faulty ones. Spaces around
 * the typed text are dropped, key names may be in lower case, and Return is another name for
 * Enter.
 */
#include "App/Script.h"
#include "Engine/Core/Keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Typed text keeps its inner spaces; key names are the engine's, and a wrong one says which names exist.
TEST(ScriptParse, TypeAndKeyReadTheirTextAndKeyOrSayWhatIsWrong) {
    std::string error;
    auto script = App::ParseScript("type  María José  \nkey Return\nkey backspace\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 3u);
    EXPECT_EQ(script->commands[0].kind, App::ScriptCommand::Kind::Type);
    EXPECT_EQ(script->commands[0].value, "María José");
    EXPECT_EQ(script->commands[1].key, static_cast<uint8_t>(Engine::Key::Enter));
    EXPECT_EQ(script->commands[2].key, static_cast<uint8_t>(Engine::Key::Backspace));

    struct Case {
        const char* text;
        const char* message;
    };
    const Case bad[] = {
        {"type", "s.txt:1: type takes the text to type: type TEXT"},
        {"key", "s.txt:1: key takes one key name: key NAME"},
        {"key Escape Return", "s.txt:1: key takes one key name: key NAME"},
        {"frames 1\nkey Esc4pe", "s.txt:2: key: 'Esc4pe' is not a key name (Escape, Return"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text);
        // Emptied so that the message of the case before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(App::ParseScript(c.text, "s.txt", error));
        // Searching back from position 0 finds the message only at the very start; what follows
        // it, such as the rest of the key names, is free to change.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

} // namespace
