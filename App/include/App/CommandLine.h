#pragma once

#include "Engine/Core/ReferenceLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// The largest first window --window takes: an 8K screen's width on either side, and its pixels in all.
inline constexpr int64_t MAX_WINDOW_SIDE = 7680;
inline constexpr int64_t MAX_WINDOW_PIXELS = 7680 * 4320;

struct Options {
    std::string game;    // "porridge", "voter"; empty: the chooser
    std::string profile; // a load profile to run; wins over game
    std::optional<std::string> variablesOverride;
    bool showLoadingTime = false;
    bool headless = false;  // no window and no sound device
    bool openLinks = false; // headless runs open web addresses too, instead of logging them
    std::optional<uint64_t> seed;
    float frameTime = 1.0f / 60.0f; // fixed frame time of headless runs
    int64_t frames = -1;            // frames to run; < 0 runs until quit (or the script's end)
    std::string scriptPath;
    std::string recordPath; // a windowed play written as a script that replays it headless
    std::string dataDir;    // read-only data folder
    std::string saveDir;    // persistent data folder
    bool verbose = false;   // the log's start-up notes on the console too
    int32_t windowWidth = Engine::ReferenceLayout::WIDTH; // the window's first size, in window units
    int32_t windowHeight = Engine::ReferenceLayout::HEIGHT;
    bool fullscreen = false;
    int64_t monkeyFrames = 0; // > 0: a random-input soak of that many frames (headless)
    bool help = false;
    bool version = false;
    int32_t iconSize = 0; // > 0: draw the application's icon at that size into iconPath, and exit
    std::string iconPath;
};

// Parses the arguments after the program name. On a bad argument, returns nothing and sets error
// to a message naming the argument.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string Usage();
std::string VersionText();

} // namespace App
