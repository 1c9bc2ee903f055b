/*
 * Checks which addresses the browser helper passes on, what it logs when it refuses one, and how
 * often it really starts a program. The first group of tests swaps the runtime's launcher for one
 * that records addresses, so results are read from that list and from the log. The last test
 * leaves the launcher out and calls LaunchWithXdgOpen directly, with a shell script standing in
 * for the system's program, and so depends on real time and on the process's PATH.
 */
#include "LogCapture.h"

#include "Engine/Core/Browser.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Browser;

// The launcher is the runtime's; each test's records what it is handed, so nothing starts a real browser.
class BrowserTest : public ::testing::Test {
protected:
    // The runtime member already exists when this runs. Passing this along is what lets the static
    // Record find its test again.
    void SetUp() override { Browser::SetLauncher(&Record, this); }

    static bool Record(void* self, std::string_view url) {
        auto* test = static_cast<BrowserTest*>(self);
        test->launched.emplace_back(url);
        // OpenUrl passes this result on to its caller, so a test can play a failing launcher by
        // changing one flag.
        return test->launchSucceeds;
    }

    // Declared before the runtime, which holds on to it: members are built in this order and
    // destroyed in reverse.
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime{platform};
    std::vector<std::string> launched;
    bool launchSucceeds = true;
};

TEST_F(BrowserTest, HandsWellFormedWebAddressesToTheLauncherAsTheyAre) {
    const std::string accepted[] = {
        "https://example.org/",  "HTTP://Example.org/path?q=1&x=%20#frag",
        "http://localhost:8080", "https://user@example.org/a/(b)/c;d=e,f+g*h!i$j'k~l[m]",
        "http://[::1]:8080/",
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(Browser::IsOpenable(url)) << url;
        EXPECT_TRUE(Browser::OpenUrl(url)) << url;
    }
    // Compares the exact text and order: upper case, escapes and brackets arrive as they were
    // written.
    EXPECT_EQ(launched, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    // Set only after the comparison above, as the next call adds one more address to the list.
    launchSucceeds = false;
    EXPECT_FALSE(Browser::OpenUrl("https://example.org/")) << "a launcher that fails is reported";
}

TEST_F(BrowserTest, RefusesEverythingElseWithOneLoggedErrorAndStartsNothing) {
    // Besides wrong schemes, the list covers addresses with a user or port but no host, broken
    // brackets and ports, blanks, shell characters and bytes outside ASCII. The NUL case states
    // its length of 20, or the string would end at "exa", and the last one exceeds MAX_LENGTH by
    // its prefix.
    const std::string refused[] = {
        "",
        "example.org",
        "ftp://example.org/",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://",
        "https:///etc/passwd",
        "http://?q",
        "https://:80/",
        "https://@/",
        "https://user@:443/x",
        "https://[]/",
        "https://[::1/",
        "https://example.org:80:80/",
        "https://example.org:http/",
        "https://[::1]x/",
        "-https://example.org",
        " https://example.org",
        "https://exa mple.org/",
        "https://example.org/\n--help",
        "https://example.org/\"; rm -rf ~; \"",
        "https://example.org/`id`",
        "https://example.org/$(id)|sh",
        "https://example.org/<script>",
        std::string("https://exa\0mple.org", 20),
        "https://example.org/\xc3\xa9",
        "https://example.org/" + std::string(Browser::MAX_LENGTH, 'a'),
    };
    for (const std::string& url : refused) {
        // A new capture for each address, so the single error counted below belongs to both calls
        // together.
        LogCapture log;
        EXPECT_FALSE(Browser::IsOpenable(url)) << url;
        EXPECT_FALSE(Browser::OpenUrl(url)) << url;
        std::vector<std::string> errors = log.Messages(Engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << url;
        EXPECT_EQ(errors[0].rfind("Refused to open \"", 0), 0u) << errors[0];
        // What the log shows of the address is printable and bounded, whatever came in.
        for (char c : errors[0]) {
            // Bytes from 0x80 up fail whether char is signed, where they are negative, or
            // unsigned.
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << url;
        }
        EXPECT_LT(errors[0].size(), 300u);
    }
    EXPECT_TRUE(launched.empty());
}

} // namespace

namespace {

// A link tapped again and again starts the system's launcher once, and again only a second later.
// The launcher here is a stand-in "xdg-open" on a PATH of the test's own that notes each start.
TEST(BrowserLaunch, TapsWhileALaunchRunsOrWithinASecondStartNothing) {
    Engine::HeadlessPlatform platform;
    Engine::Runtime runtime(platform); // whose launches are counted
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lugaw-browser-launch-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, since old lines in the file
    // would spoil the count.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path launches = folder / "launches";
    const std::filesystem::path program = folder / "xdg-open";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run. Its sleep keeps the first launch running while more taps arrive.
    std::ofstream(program) << "#!/bin/sh\necho \"$1\" >> '" << launches.string() << "'\nsleep 0.2\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
    const auto count = [&] {
        // If the file does not exist yet, the stream fails to open and the count is 0.
        std::ifstream in(launches);
        int lines = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
        }
        return lines;
    };

    for (int i = 0; i < 50; ++i) {
        // A tap that starts nothing still returns true, so the caller does not take it for a
        // failure.
        EXPECT_TRUE(Browser::LaunchWithXdgOpen(nullptr, "https://example.org/"));
    }
    // Waits out the interval with 100 ms to spare, so that the next tap counts as a new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(Browser::LAUNCH_INTERVAL_MILLISECONDS + 100));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(Browser::LaunchWithXdgOpen(nullptr, "https://example.org/"));
    // Gives the second script time to start and write its line before it is counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(count(), 2);

    // The environment belongs to the whole process, so later tests would otherwise look for
    // programs in a deleted folder.
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(folder);
}

} // namespace
