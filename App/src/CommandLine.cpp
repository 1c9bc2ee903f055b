#include "App/CommandLine.h"

#include "App/Numbers.h"

namespace App {

std::string Usage() {
    return "usage: lugaw [options]\n"
           "  --game porridge|voter  start that game (default: choose on screen)\n"
           "  --profile NAME         run that load profile (Porridge, Voter)\n"
           "  --variables-override ID  apply that override set of the game variables\n"
           "  --show-loading-time    log how long the scenes took to load\n"
           "  --headless             run without a window or sound device\n"
           "  --window WIDTHxHEIGHT  the window's first size (default 540x960; at most 7680 each, 7680x4320\n"
           "                         pixels in all, and shrunk to fit the display)\n"
           "  --fullscreen           start full screen (F11 toggles)\n"
           "  --seed N               seed of the random generator (a whole number)\n"
           "  --dt SECONDS           fixed frame time of headless runs (default 1/60)\n"
           "  --frames N             stop after N frames; -1 runs until quit\n"
           "  --script FILE          play the commands of FILE (headless)\n"
           "  --record FILE          write the play in the window to FILE as a script; replay it with\n"
           "                         --script FILE --seed N (the seed is in its first lines)\n"
           "  --open-links           open web addresses in the browser in headless runs too\n"
           "  --monkey FRAMES        random input for FRAMES frames (headless); fails on an error\n"
           "                         in the log, objects kept out of their pools, growing memory\n"
           "  --data-dir DIR         the read-only data folder\n"
           "  --save-dir DIR         the folder the game writes to (log, screenshots)\n"
           "  --verbose              also print the log's start-up notes on the console\n"
           "  --render-icon SIZE PATH  draw the game's icon, SIZE pixels square (16 to 1024), as a PNG\n"
           "                         into PATH, and exit\n"
           "  --help                 this text\n"
           "  --version              the version\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--open-links") {
            options.openLinks = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--game") {
            const std::string* v = value("a game: porridge or voter");
            if (!v) {
                return std::nullopt;
            }
            if (*v != "porridge" && *v != "voter") {
                error = "--game: '" + *v + "' is not a game (porridge or voter)";
                return std::nullopt;
            }
            options.game = *v;
        } else if (arg == "--profile") {
            const std::string* v = value("a load profile name");
            if (!v) {
                return std::nullopt;
            }
            options.profile = *v;
        } else if (arg == "--variables-override") {
            const std::string* v = value("an override id");
            if (!v) {
                return std::nullopt;
            }
            options.variablesOverride = *v;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--window") {
            const std::string* v = value("a size WIDTHxHEIGHT");
            if (!v) {
                return std::nullopt;
            }
            const size_t x = v->find('x');
            int64_t w = 0;
            int64_t h = 0;
            if (x == std::string::npos || !ParseWholeNumber(v->substr(0, x), w) ||
                !ParseWholeNumber(v->substr(x + 1), h) || w < 1 || h < 1 || w > MAX_WINDOW_SIDE ||
                h > MAX_WINDOW_SIDE || w * h > MAX_WINDOW_PIXELS) {
                error = "--window: '" + *v + "' is not a window size (WIDTHxHEIGHT, 1 to 7680 each, " +
                        "at most 7680x4320 pixels in all)";
                return std::nullopt;
            }
            options.windowWidth = static_cast<int32_t>(w);
            options.windowHeight = static_cast<int32_t>(h);
        } else if (arg == "--show-loading-time") {
            options.showLoadingTime = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) {
                return std::nullopt;
            }
            int64_t frames = 0;
            if (!ParseWholeNumber(*v, frames) || frames < -1) {
                error = "--frames: '" + *v + "' is not a frame count (a whole number, or -1)";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--seed") {
            const std::string* v = value("a whole number");
            if (!v) {
                return std::nullopt;
            }
            int64_t seed = 0;
            if (!ParseWholeNumber(*v, seed) || seed < 0) {
                error = "--seed: '" + *v + "' is not a seed (a whole number, 0 or more)";
                return std::nullopt;
            }
            options.seed = static_cast<uint64_t>(seed);
        } else if (arg == "--dt") {
            const std::string* v = value("a frame time in seconds");
            if (!v) {
                return std::nullopt;
            }
            float dt = 0;
            if (!ParseFiniteNumber(*v, dt) || dt <= 0.0f || dt > 1.0f) {
                error = "--dt: '" + *v + "' is not a frame time (seconds, above 0 and at most 1)";
                return std::nullopt;
            }
            options.frameTime = dt;
        } else if (arg == "--script") {
            const std::string* v = value("a script file");
            if (!v) {
                return std::nullopt;
            }
            options.scriptPath = *v;
        } else if (arg == "--record") {
            const std::string* v = value("a file to write the play to");
            if (!v) {
                return std::nullopt;
            }
            options.recordPath = *v;
        } else if (arg == "--monkey") {
            const std::string* v = value("a number of frames");
            if (!v) {
                return std::nullopt;
            }
            int64_t frames = 0;
            if (!ParseWholeNumber(*v, frames) || frames < 1) {
                error = "--monkey: '" + *v + "' is not a frame count (a whole number, 1 or more)";
                return std::nullopt;
            }
            options.monkeyFrames = frames;
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) {
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--save-dir") {
            const std::string* v = value("a folder");
            if (!v) {
                return std::nullopt;
            }
            options.saveDir = *v;
        } else if (arg == "--render-icon") {
            const std::string* size = value("a size in pixels and a file");
            if (!size) {
                return std::nullopt;
            }
            int64_t pixels = 0;
            if (!ParseWholeNumber(*size, pixels) || pixels < 16 || pixels > 1024) {
                error = "--render-icon: '" + *size + "' is not an icon size (a whole number, 16 to 1024)";
                return std::nullopt;
            }
            const std::string* path = value("a file after its size");
            if (!path) {
                return std::nullopt;
            }
            options.iconSize = static_cast<int32_t>(pixels);
            options.iconPath = *path;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!options.scriptPath.empty() && options.monkeyFrames > 0) {
        error = "--monkey and --script cannot be used together";
        return std::nullopt;
    }
    if (!options.recordPath.empty() &&
        (options.headless || !options.scriptPath.empty() || options.monkeyFrames > 0)) {
        error = "--record writes a play in the window: not with --headless, --script or --monkey";
        return std::nullopt;
    }
    if (!options.scriptPath.empty() || options.monkeyFrames > 0) {
        options.headless = true; // scripts and soaks drive the headless platform
    }
    return options;
}

} // namespace App
