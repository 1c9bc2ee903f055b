#include "App/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsFramesAndHeadless) {
    std::string error;
    auto options = App::ParseCommandLine({"--headless", "--frames", "120"}, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 120);
}

TEST(CommandLine, BadArgumentsNameWhatWasWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a frame count (a whole number, or -1)"},
        {{"--frames", "-5"}, "--frames: '-5' is not a frame count (a whole number, or -1)"},
        {{"--fast"}, "unknown argument '--fast'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(App::ParseCommandLine(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
