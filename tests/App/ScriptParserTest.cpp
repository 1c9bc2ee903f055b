/*
 * Checks the parser at its limits: numbers out of range, bytes that cannot be printed, overlong
 * words and lines, and a folder given as a script. Refusals are compared as whole messages, so the
 * wording, the escapes and the place of the cut are all fixed here.
 */
#include "App/ScriptParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ScriptParser, ABadLineIsRefusedWithOneShortPrintableMessageNamingIt) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Quoted text is cut after 60 shown characters: "x" and 59 of the "y", or 15 bytes that each
    // show as four. The byte count after it is that of the whole word.
    const Case cases[] = {
        {"frames 99999999999999999999", "s:1: frames: '99999999999999999999' is not a number of frames"},
        {"frames -1", "s:1: frames: '-1' is not a number of frames"},
        {"wait 1e30", "s:1: wait: '1e30' is not a number of seconds (0 to 86400)"},
        {"wait nan", "s:1: wait: 'nan' is not a number of seconds (0 to 86400)"},
        {"# fine\n\nfrobnicate", "s:3: unknown command 'frobnicate'"},
        {"tap \x1B[31m\xFF\xFE\xC3 x", "s:1: tap takes one object name: tap NAME"},
        {"bad\x1B[2J\xC3\x01", "s:1: unknown command 'bad\\x1B[2J\\xC3\\x01'"},
        {"x" + std::string(100, 'y'),
         "s:1: unknown command 'x" + std::string(59, 'y') + "' (101 bytes, cut)"},
        // Bytes that show escaped are cut by what they show, so their message is as short.
        {std::string(100, '\xBA'),
         [] {
             std::string shown;
             for (int i = 0; i < 15; ++i) {
                 shown += "\\xBA";
             }
             return "s:1: unknown command '" + shown + "' (100 bytes, cut)";
         }()},
        {"frames 1\n" + std::string(App::MAX_SCRIPT_LINE_LENGTH + 1, 'z') + "\nframes 1",
         "s:2: the line is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Only the start of the text is printed on failure, as one case is longer than 4096 bytes.
        EXPECT_FALSE(App::ParseScript(c.text, "s", error)) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptParser, ReadsTheLimitsThemselvesAndLinesEndingInCarriageReturns) {
    std::string error;
    const auto script = App::ParseScript("frames 9223372036854775807\r\nwait 86400\r\n", "s", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].frames, 9223372036854775807);
    EXPECT_EQ(script->commands[1].seconds, 86400.0f);
    EXPECT_EQ(script->commands[1].line, 2);
}

TEST(ScriptParser, AFolderIsNotAScript) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    std::string error;
    EXPECT_FALSE(App::LoadScript(folder, error));
    EXPECT_EQ(error, folder + ": is a folder, not a script");
}

} // namespace
