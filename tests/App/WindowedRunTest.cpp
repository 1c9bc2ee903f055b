#include "App/Application.h"
#include "App/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(WindowedRun, WithoutADisplayItSaysHowToRunAndExitsWithAnError) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    App::Options options; // a window, as a player's run asks for
    testing::internal::CaptureStderr();
    const int code = App::Run(options);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 3);
    EXPECT_NE(said.find("lugaw: cannot open the game window: no display"), std::string::npos) << said;
    // Commands a player can paste in the project folder (tests/CMakeLists.txt runs the headless one).
    EXPECT_NE(said.find("xvfb-run -a bash scripts/play.sh\n"), std::string::npos) << said;
    EXPECT_NE(said.find("bash scripts/play.sh --headless --frames 600\n"), std::string::npos) << said;
}

} // namespace
