/*
 * Turns the program's arguments into an Options value, or into one line saying what is wrong with
 * them. ParseCommandLine walks the list and offers each argument to ParseSwitch, ParseText and
 * ParseNumber in turn; the first that knows the name settles it. They share one ArgumentReader,
 * whose index moves on whenever an option takes a value, so the walk resumes after that value.
 * Rules about options that exclude or imply each other are checked after the walk, so the order on
 * the command line does not matter to them.
 */
#include "App/CommandLine.h"

#include "App/Numbers.h"

#include <cstdint>
#include <utility>

namespace App {

// The limits and defaults in this text are written out by hand. A change to the window limits, the
// icon sizes or an option's name in the parsers below has to be made here too.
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

namespace {

// NotMine means the name is unknown to that parser and no value was taken, so the next parser can
// still try. Failed means the reader's error is already set and the walk must stop.
enum class Parsed { NotMine, Ok, Failed };

// Walks the arguments; the first fault is kept in `error`.
struct ArgumentReader {
    // Both references belong to the caller of ParseCommandLine. Value hands out pointers into
    // args, which stay good because the list is never changed during the walk.
    const std::vector<std::string>& args;
    std::string& error;
    // Index of the last argument taken, not of the next one.
    size_t i = 0;

    // The argument after `arg`, taken; or null, with the fault set, when there is none.
    const std::string* Value(const std::string& arg, const char* what) {
        if (i + 1 >= args.size()) {
            error = arg + " needs " + what;
            return nullptr;
        }
        // The next argument is taken whatever it looks like, which is what lets "--frames -1"
        // through. With "--seed 7", i goes from 0 to 1 here and the walk's own step then moves it
        // to 2.
        return &args[++i];
    }
    // Returns Failed so that a parser can set the fault and leave in one statement.
    Parsed Fail(std::string message) {
        error = std::move(message);
        return Parsed::Failed;
    }
};

// Options that stand alone.
Parsed ParseSwitch(const std::string& arg, Options& options) {
    struct Switch {
        const char* name;
        bool Options::*field;
    };
    // A new switch needs only a row here, as long as its field is a bool. Two names may share a
    // field, as --help and -h do.
    static constexpr Switch switches[] = {{"--headless", &Options::headless},
                                          {"--verbose", &Options::verbose},
                                          {"--open-links", &Options::openLinks},
                                          {"--help", &Options::help},
                                          {"-h", &Options::help},
                                          {"--version", &Options::version},
                                          {"--fullscreen", &Options::fullscreen},
                                          {"--show-loading-time", &Options::showLoadingTime}};
    for (const Switch& option : switches) {
        // The whole argument must match: "--headless=1" is no switch and ends as an unknown
        // argument.
        if (arg == option.name) {
            options.*option.field = true;
            return Parsed::Ok;
        }
    }
    return Parsed::NotMine;
}

// Options followed by a name, a file or a folder.
Parsed ParseText(const std::string& arg, ArgumentReader& reader, Options& options) {
    if (arg == "--variables-override") {
        const std::string* v = reader.Value(arg, "an override id");
        if (v) {
            options.variablesOverride = *v;
        }
        return v ? Parsed::Ok : Parsed::Failed;
    }
    struct Text {
        const char* name;
        // Completes the fault "<option> needs ...", so it is worded to follow that verb.
        const char* what;
        std::string Options::*field;
    };
    static constexpr Text texts[] = {{"--game", "a game: porridge or voter", &Options::game},
                                     {"--profile", "a load profile name", &Options::profile},
                                     {"--script", "a script file", &Options::scriptPath},
                                     {"--record", "a file to write the play to", &Options::recordPath},
                                     {"--data-dir", "a folder", &Options::dataDir},
                                     {"--save-dir", "a folder", &Options::saveDir}};
    for (const Text& option : texts) {
        if (arg != option.name) {
            continue;
        }
        const std::string* v = reader.Value(arg, option.what);
        if (!v) {
            return Parsed::Failed;
        }
        // Only --game has a fixed set of values. The other texts are stored as given, and whether
        // a file or folder exists is not looked at here.
        if (option.field == &Options::game && *v != "porridge" && *v != "voter") {
            return reader.Fail("--game: '" + *v + "' is not a game (porridge or voter)");
        }
        // When an option is repeated, the last value wins.
        options.*option.field = *v;
        return Parsed::Ok;
    }
    return Parsed::NotMine;
}

Parsed ParseWindow(const std::string& arg, ArgumentReader& reader, Options& options) {
    const std::string* v = reader.Value(arg, "a size WIDTHxHEIGHT");
    if (!v) {
        return Parsed::Failed;
    }
    // Only a small x separates the sides: "540x960" splits into 540 and 960, while "540X960" is
    // refused.
    const size_t x = v->find('x');
    int64_t w = 0;
    int64_t h = 0;
    // The order of the tests matters: the sides are bounded before they are multiplied, so the
    // product cannot overflow. 7680x7680 passes the side limits but its 58982400 pixels exceed the
    // 33177600 of 7680x4320.
    if (x == std::string::npos || !ParseWholeNumber(v->substr(0, x), w) ||
        !ParseWholeNumber(v->substr(x + 1), h) || w < 1 || h < 1 || w > MAX_WINDOW_SIDE ||
        h > MAX_WINDOW_SIDE || w * h > MAX_WINDOW_PIXELS) {
        return reader.Fail("--window: '" + *v + "' is not a window size (WIDTHxHEIGHT, 1 to 7680 each, " +
                           "at most 7680x4320 pixels in all)");
    }
    options.windowWidth = static_cast<int32_t>(w);
    options.windowHeight = static_cast<int32_t>(h);
    return Parsed::Ok;
}

// A whole number after `arg`, from `least` to `most`; `what` names it in the faults, `kind` says what
// a right one is.
Parsed WholeNumber(const std::string& arg, ArgumentReader& reader, const char* what, const char* kind,
                   int64_t least, int64_t most, int64_t& number) {
    const std::string* v = reader.Value(arg, what);
    if (!v) {
        return Parsed::Failed;
    }
    // The number may already be written when the range test fails, so a caller must not use it
    // after Failed. Where it is a field of the options, ParseCommandLine drops them all on a
    // fault.
    if (!ParseWholeNumber(*v, number) || number < least || number > most) {
        return reader.Fail(arg + ": '" + *v + "' is not " + kind);
    }
    return Parsed::Ok;
}

Parsed ParseFrameTime(const std::string& arg, ArgumentReader& reader, Options& options) {
    const std::string* v = reader.Value(arg, "a frame time in seconds");
    if (!v) {
        return Parsed::Failed;
    }
    float dt = 0;
    // The range leaves out 0 and takes in 1.
    if (!ParseFiniteNumber(*v, dt) || dt <= 0.0f || dt > 1.0f) {
        return reader.Fail("--dt: '" + *v + "' is not a frame time (seconds, above 0 and at most 1)");
    }
    options.frameTime = dt;
    return Parsed::Ok;
}

Parsed ParseIcon(const std::string& arg, ArgumentReader& reader, Options& options) {
    int64_t pixels = 0;
    // The only option here with two values. Without any, the fault asks for both size and file;
    // with the size alone, the second call to Value asks for the file.
    if (WholeNumber(arg, reader, "a size in pixels and a file", "an icon size (a whole number, 16 to 1024)",
                    16, 1024, pixels) != Parsed::Ok) {
        return Parsed::Failed;
    }
    const std::string* path = reader.Value(arg, "a file after its size");
    if (!path) {
        return Parsed::Failed;
    }
    options.iconSize = static_cast<int32_t>(pixels);
    options.iconPath = *path;
    return Parsed::Ok;
}

// Options followed by a number or a size.
Parsed ParseNumber(const std::string& arg, ArgumentReader& reader, Options& options) {
    // No upper limit beyond what the 64-bit number holds.
    constexpr int64_t ANY = INT64_MAX;
    int64_t number = 0;
    Parsed parsed = Parsed::NotMine;
    if (arg == "--frames") {
        parsed = WholeNumber(arg, reader, "a number of frames", "a frame count (a whole number, or -1)", -1,
                             ANY, options.frames);
    } else if (arg == "--seed") {
        // Read through a signed number, so seeds end at INT64_MAX. The lower bound of 0 keeps the
        // cast to unsigned from changing the value.
        parsed =
            WholeNumber(arg, reader, "a whole number", "a seed (a whole number, 0 or more)", 0, ANY, number);
        if (parsed == Parsed::Ok) {
            options.seed = static_cast<uint64_t>(number);
        }
    } else if (arg == "--monkey") {
        // At least 1, because ParseCommandLine takes monkeyFrames above 0 as the sign that a
        // monkey run was asked for.
        parsed = WholeNumber(arg, reader, "a number of frames", "a frame count (a whole number, 1 or more)",
                             1, ANY, options.monkeyFrames);
    } else if (arg == "--window") {
        parsed = ParseWindow(arg, reader, options);
    } else if (arg == "--dt") {
        parsed = ParseFrameTime(arg, reader, options);
    } else if (arg == "--render-icon") {
        parsed = ParseIcon(arg, reader, options);
    }
    return parsed;
}

} // namespace

// On a fault the result is empty and `error` says why; otherwise `error` is left untouched. An
// empty list gives the defaults of Options. --help and --version only set their flags, so a later
// bad argument still fails the whole line.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    ArgumentReader reader{args, error};
    for (; reader.i < args.size(); ++reader.i) {
        // Bound to the element, not to the index, so it still names the option after a parser has
        // moved reader.i on to its value.
        const std::string& arg = args[reader.i];
        Parsed parsed = ParseSwitch(arg, options);
        if (parsed == Parsed::NotMine) {
            parsed = ParseText(arg, reader, options);
        }
        if (parsed == Parsed::NotMine) {
            parsed = ParseNumber(arg, reader, options);
        }
        // None of the three parsers knew it; a stray word without an option before it ends here
        // too.
        if (parsed == Parsed::NotMine) {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
        if (parsed == Parsed::Failed) {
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
        // "--script FILE" alone therefore gives the same options as "--headless --script FILE".
        options.headless = true; // scripts and soaks drive the headless platform
    }
    return options;
}

} // namespace App
