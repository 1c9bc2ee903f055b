#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = true; // the only platform until the window exists
    int64_t frames = 60;  // frames to run headless; < 0 runs until quit
    bool help = false;
};

// Parses the arguments after the program name. On a bad argument, returns nothing and sets error
// to a message naming the argument.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string Usage();

} // namespace App
