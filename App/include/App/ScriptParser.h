#pragma once

#include "Engine/Math/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// One line of a play script.
struct ScriptCommand {
    enum class Kind : uint8_t {
        Frames,
        Wait,
        Press,
        Move,
        Release,
        Tap,
        Drag,
        Expect,
        Dump,
        Screenshot,
        Digest,
        Type,
        Key
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int64_t frames = 0;
    float seconds = 0.0f;
    Engine::Vector2 point; // screen pixels, origin top left, as written
    int32_t clicks = 1;    // press and release: 2 for the second click of a double click
    std::string name;      // object pattern, or the screenshot path
    std::string target;    // drag target pattern
    std::string property;  // text, value, active, sprite, gui
    std::string value;     // expected value, the typed text, or the expected digest
    uint8_t key = 0;       // Engine::Key of a key press
    bool shift = false;    // the key pressed with Shift held (key Shift+Tab)
    // Screenshot: the picture's size; 0 for the screen's own.
    int32_t width = 0;
    int32_t height = 0;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Limits a person would find reasonable: past them a script is refused rather than run.
inline constexpr size_t MAX_SCRIPT_LINE_LENGTH = 4096;
inline constexpr float MAX_WAIT_SECONDS = 86400.0f;

// Reads a script: one command per line; blank lines and lines starting with '#' are skipped.
// A malformed line gives no script and an error "FILE:LINE: what is wrong", with the bad text quoted
// short and its unprintable bytes escaped. The stream is read a line at a time.
// Hands each command to `each` as soon as its line is read, without keeping it; stops early when
// `each` returns false. False, with error set, at a malformed line.
bool ReadScript(std::istream& in, const std::string& fileName, std::string& error,
                const std::function<bool(ScriptCommand&&)>& each);
std::optional<Script> ParseScript(std::istream& in, const std::string& fileName, std::string& error);
std::optional<Script> ParseScript(std::string_view text, const std::string& fileName, std::string& error);
// A script read from a pipe is kept in memory: past this many commands it is refused (a longer one is
// played from a file, which is read as it plays).
inline constexpr size_t MAX_PIPED_SCRIPT_COMMANDS = 1000000;

// Also refuses a path that names a folder or cannot be read, and a script of more than maxCommands
// commands.
std::optional<Script> LoadScript(const std::string& path, std::string& error,
                                 size_t maxCommands = MAX_PIPED_SCRIPT_COMMANDS);
// A script file's commands, one at a time as read: a script of millions of lines needs no memory for
// them. Same refusals as LoadScript; `each` as for ReadScript.
bool ReadScriptFile(const std::string& path, std::string& error,
                    const std::function<bool(ScriptCommand&&)>& each);

// Text for a message: in single quotes, cut to a few dozen bytes, bytes outside printable ASCII as \xNN.
std::string QuoteForMessage(std::string_view text);

} // namespace App
