#include "App/Script.h"
#include "Engine/Core/Keyboard.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using ::testing::HasSubstr;

TEST(ScriptParseTest, TypingKeysAndClickCountsAreRead) {
    std::string error;
    auto script = App::ParseScript(
        "type Dee Who  \nkey F1\npress 10 20 2\nrelease 10 20\ntype \" a \\\"b\\\\ \"\ntype \"x\nkey "
        "shift+Tab\nexpect Start focus true\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    // Checked before any command is indexed: fewer than eight would make the lookups below read
    // past the end.
    ASSERT_EQ(script->commands.size(), 8u);
    EXPECT_FALSE(script->commands[1].shift);
    EXPECT_EQ(script->commands[6].key, static_cast<uint8_t>(Engine::Key::Tab));
    EXPECT_TRUE(script->commands[6].shift);
    EXPECT_EQ(script->commands[7].property, "focus");
    // Quoted, the text keeps the spaces at its ends; an unclosed quote is part of the text.
    EXPECT_EQ(script->commands[4].value, " a \"b\\ ");
    EXPECT_EQ(script->commands[5].value, "\"x");
    EXPECT_EQ(script->commands[0].kind, App::ScriptCommand::Kind::Type);
    EXPECT_EQ(script->commands[0].value, "Dee Who");
    EXPECT_EQ(script->commands[1].key, static_cast<uint8_t>(Engine::Key::F1));
    // The third number of a press is its click count; the release gives none and gets 1.
    EXPECT_EQ(script->commands[2].clicks, 2);
    EXPECT_EQ(script->commands[3].clicks, 1);
}

TEST(ScriptParseTest, AMalformedLineNamesItsFileLineAndFault) {
    // Each message is looked for inside the error, so the entries may leave out the usage text
    // that can follow.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"key Nope", "s.txt:1: key: 'Nope' is not a key name"},
        {"key Shift+", "s.txt:1: key: 'Shift+' is not a key name"},
        {"key Shift+Nope", "s.txt:1: key: 'Shift+Nope' is not a key name"},
        {"expect Start focus yes", "s.txt:1: expect: focus is true or false"},
        {"key", "s.txt:1: key takes one key name"},
        {"type", "s.txt:1: type takes the text to type"},
        {"press 1 2 0", "s.txt:1: press: '0' is not a click count"},
        {"move 1 2 2", "s.txt:1: move takes a screen point: move X Y"},
        {"expect Board gui", "s.txt:1: expect takes a name, a property and a value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(App::ParseScript(c.line, "s.txt", error)) << c.line;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.line;
    }
}

} // namespace
