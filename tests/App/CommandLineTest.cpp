/*
 * Checks how command-line arguments become an options value, or a message that says why they were
 * refused. Both tests call the parser directly with a list of strings, without a program name in
 * front. A good list must give a filled result whose fields are then read; a bad one must give an
 * empty result and put its explanation in the string passed by reference. Messages are compared
 * whole, so rewording one in the parser means changing it here too.
 */
#include "App/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto options = App::ParseCommandLine({"--game", "porridge", "--seed", "7", "--dt", "0.05", "--frames",
                                          "120", "--script", "play.txt", "--data-dir", "d", "--save-dir", "s",
                                          "--window", "1920x1080", "--fullscreen", "--open-links"},
                                         error);
    // Stops the test here if parsing failed, since the lines below dereference the result; the
    // parser's message is printed with the failure.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->game, "porridge");
    EXPECT_EQ(options->seed, 7u);
    // 0.05 has no exact binary form, so the comparison allows a few units of rounding.
    EXPECT_FLOAT_EQ(options->frameTime, 0.05f);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->scriptPath, "play.txt");
    EXPECT_TRUE(options->headless); // a script always runs headless
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->saveDir, "s");
    EXPECT_TRUE(options->openLinks);
    // A separate parse without the flag shows that links stay closed by default; options still
    // holds the first parse for the checks that follow.
    EXPECT_FALSE(App::ParseCommandLine({"--headless"}, error)->openLinks);
    EXPECT_EQ(options->windowWidth, 1920);
    EXPECT_EQ(options->windowHeight, 1080);
    EXPECT_TRUE(options->fullscreen);
    options = App::ParseCommandLine({"--record", "play.txt"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->recordPath, "play.txt");
    EXPECT_FALSE(options->headless); // a recording is of a play in the window
    // This option takes two values, the size and then the file.
    options = App::ParseCommandLine({"--render-icon", "48", "icon.png"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->iconSize, 48);
    EXPECT_EQ(options->iconPath, "icon.png");
    // The largest window taken: an 8K screen turned on its side.
    EXPECT_TRUE(App::ParseCommandLine({"--window", "4320x7680"}, error)) << error;
}

TEST(CommandLine, BadArgumentsNameWhatWasWrong) {
    const std::string SIZES = "(WIDTHxHEIGHT, 1 to 7680 each, at most 7680x4320 pixels in all)";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The window rows test the two limits apart: 7681x100 is only 768,100 pixels but one side is
    // too long, while 7680x7680 has allowed sides but 58,982,400 pixels, above the 33,177,600 of
    // 7680x4320.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a frame count (a whole number, or -1)"},
        {{"--frames", "99999999999999999999"},
         "--frames: '99999999999999999999' is not a frame count (a whole number, or -1)"},
        {{"--frames", "-5"}, "--frames: '-5' is not a frame count (a whole number, or -1)"},
        {{"--game", "chess"}, "--game: 'chess' is not a game (porridge or voter)"},
        {{"--dt", "0"}, "--dt: '0' is not a frame time (seconds, above 0 and at most 1)"},
        {{"--dt", "fast"}, "--dt: 'fast' is not a frame time (seconds, above 0 and at most 1)"},
        {{"--seed", "-1"}, "--seed: '-1' is not a seed (a whole number, 0 or more)"},
        {{"--script"}, "--script needs a script file"},
        {{"--monkey", "0"}, "--monkey: '0' is not a frame count (a whole number, 1 or more)"},
        {{"--monkey", "9", "--script", "play.txt"}, "--monkey and --script cannot be used together"},
        {{"--fast"}, "unknown argument '--fast'"},
        {{"--record", "a.txt", "--script", "b.txt"},
         "--record writes a play in the window: not with --headless, --script or --monkey"},
        {{"--headless", "--record", "a.txt"},
         "--record writes a play in the window: not with --headless, --script or --monkey"},
        {{"--window", "1920"}, "--window: '1920' is not a window size " + SIZES},
        {{"--window", "0x100"}, "--window: '0x100' is not a window size " + SIZES},
        {{"--window", "16384x16384"}, "--window: '16384x16384' is not a window size " + SIZES},
        {{"--window", "7681x100"}, "--window: '7681x100' is not a window size " + SIZES},
        {{"--window", "7680x7680"}, "--window: '7680x7680' is not a window size " + SIZES},
        {{"--render-icon", "8", "icon.png"},
         "--render-icon: '8' is not an icon size (a whole number, 16 to 1024)"},
        {{"--render-icon", "48"}, "--render-icon needs a file after its size"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot match.
        std::string error;
        EXPECT_FALSE(App::ParseCommandLine(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
