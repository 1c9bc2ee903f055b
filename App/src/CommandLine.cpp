#include "App/CommandLine.h"

#include <charconv>

namespace App {

std::string Usage() {
    return "usage: lugaw [--headless] [--frames N] [--help]\n"
           "  --headless   run without a window or sound device\n"
           "  --frames N   stop after N frames (headless); -1 runs until quit\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            if (i + 1 >= args.size()) {
                error = "--frames needs a number of frames";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            int64_t frames = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (ec != std::errc() || end != value.data() + value.size() || frames < -1) {
                error = "--frames: '" + value + "' is not a frame count (a whole number, or -1)";
                return std::nullopt;
            }
            options.frames = frames;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

} // namespace App
