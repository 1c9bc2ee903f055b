#include "App/ScriptParser.h"
#include "App/Numbers.h"
#include "Engine/Core/Keyboard.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <sstream>
#include <utility>

namespace App {

namespace {

// Bytes of a quoted text kept in a message.
constexpr size_t MAX_QUOTED_LENGTH = 60;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            ++at;
        }
        if (at > start) {
            words.emplace_back(line.substr(start, at - start));
        }
    }
    return words;
}

// One line without its line feed, at most MAX_SCRIPT_LINE_LENGTH bytes kept; tooLong says that
// more were skipped. False at the end of the stream.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) {
        return false;
    }
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (line.size() < MAX_SCRIPT_LINE_LENGTH) {
            line += static_cast<char>(c);
        } else {
            tooLong = true;
        }
    }
    return any;
}

// "1080x1920": two whole numbers of pixels, each from 1 to 8192.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
    const size_t x = text.find('x');
    int64_t w = 0;
    int64_t h = 0;
    if (x == std::string::npos || !ParseWholeNumber(std::string_view(text).substr(0, x), w) ||
        !ParseWholeNumber(std::string_view(text).substr(x + 1), h) || w < 1 || h < 1 || w > 8192 ||
        h > 8192) {
        return false;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// The command of one line, which has words; nothing with error set when the line is malformed.
std::optional<ScriptCommand> ParseLine(const std::string& raw, const std::vector<std::string>& w,
                                       std::string& error) {
    auto fail = [&](std::string what) -> std::optional<ScriptCommand> {
        error = std::move(what);
        return std::nullopt;
    };
    const auto q = QuoteForMessage;
    ScriptCommand c;
    const std::string& verb = w[0];
    if (verb == "frames") {
        if (w.size() != 2) {
            return fail("frames takes one number: frames N");
        }
        if (!ParseWholeNumber(w[1], c.frames) || c.frames < 0) {
            return fail("frames: " + q(w[1]) + " is not a number of frames");
        }
        c.kind = ScriptCommand::Kind::Frames;
    } else if (verb == "wait") {
        if (w.size() != 2) {
            return fail("wait takes one number: wait SECONDS");
        }
        if (!ParseFiniteNumber(w[1], c.seconds) || c.seconds < 0.0f || c.seconds > MAX_WAIT_SECONDS) {
            return fail("wait: " + q(w[1]) + " is not a number of seconds (0 to 86400)");
        }
        c.kind = ScriptCommand::Kind::Wait;
    } else if (verb == "press" || verb == "move" || verb == "release") {
        const bool clickable = verb != "move";
        if (w.size() != 3 && !(clickable && w.size() == 4)) {
            return fail(verb + " takes a screen point: " + verb + " X Y" + (clickable ? " [CLICKS]" : ""));
        }
        if (!ParseFiniteNumber(w[1], c.point.x) || !ParseFiniteNumber(w[2], c.point.y)) {
            return fail(verb + ": " + q(w[1] + " " + w[2]) + " is not a screen point");
        }
        if (w.size() == 4) {
            int64_t clicks = 0;
            if (!ParseWholeNumber(w[3], clicks) || clicks < 1 || clicks > 3) {
                return fail(verb + ": " + q(w[3]) + " is not a click count (1 to 3)");
            }
            c.clicks = static_cast<int32_t>(clicks);
        }
        c.kind = verb == "press"  ? ScriptCommand::Kind::Press
                 : verb == "move" ? ScriptCommand::Kind::Move
                                  : ScriptCommand::Kind::Release;
    } else if (verb == "tap") {
        if (w.size() != 2) {
            return fail("tap takes one object name: tap NAME");
        }
        c.kind = ScriptCommand::Kind::Tap;
        c.name = w[1];
    } else if (verb == "drag") {
        if (w.size() != 3) {
            return fail("drag takes two object names: drag NAME TARGET");
        }
        c.kind = ScriptCommand::Kind::Drag;
        c.name = w[1];
        c.target = w[2];
    } else if (verb == "expect") {
        if (w.size() < 4) {
            return fail("expect takes a name, a property and a value: expect NAME PROPERTY VALUE");
        }
        c.kind = ScriptCommand::Kind::Expect;
        c.name = w[1];
        c.property = w[2];
        if (c.property != "text" && c.property != "value" && c.property != "active" &&
            c.property != "sprite" && c.property != "gui") {
            return fail("expect: " + q(c.property) +
                        " is not a property (text, value, active, sprite or gui)");
        }
        // The value is the rest of the line, so texts may hold spaces.
        size_t at = raw.find(w[3], raw.find(w[2], raw.find(w[1]) + w[1].size()) + w[2].size());
        c.value = raw.substr(at);
        while (!c.value.empty() && (c.value.back() == ' ' || c.value.back() == '\t')) {
            c.value.pop_back();
        }
        if (c.property == "active" && c.value != "true" && c.value != "false") {
            return fail("expect: active is true or false, not " + q(c.value));
        }
        float number;
        if (c.property == "value" && !ParseFiniteNumber(c.value, number)) {
            return fail("expect: " + q(c.value) + " is not a number");
        }
    } else if (verb == "type") {
        if (w.size() < 2) {
            return fail("type takes the text to type: type TEXT");
        }
        c.kind = ScriptCommand::Kind::Type;
        // The text is the rest of the line, spaces inside it included.
        size_t at = raw.find(w[1], raw.find(verb) + verb.size());
        c.value = raw.substr(at);
        while (!c.value.empty() && (c.value.back() == ' ' || c.value.back() == '\t')) {
            c.value.pop_back();
        }
        // In double quotes it is taken as written, spaces at its ends included (\" and \\ inside).
        if (c.value.size() >= 2 && c.value.front() == '"' && c.value.back() == '"') {
            std::string quoted;
            for (size_t i = 1; i + 1 < c.value.size(); ++i) {
                if (c.value[i] == '\\' && i + 2 < c.value.size()) {
                    ++i;
                }
                quoted += c.value[i];
            }
            if (quoted.empty()) {
                return fail("type: the quoted text is empty");
            }
            c.value = std::move(quoted);
        }
    } else if (verb == "key") {
        if (w.size() != 2) {
            return fail("key takes one key name: key NAME (Escape, Return, Backspace, A, ...)");
        }
        Engine::Key key = Engine::Keyboard::FromName(w[1]);
        if (key == Engine::Key::Other) {
            return fail("key: " + q(w[1]) +
                        " is not a key name (Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, "
                        "Down, Home, End, F11, F12, A-Z, 0-9)");
        }
        c.kind = ScriptCommand::Kind::Key;
        c.key = static_cast<uint8_t>(key);
    } else if (verb == "dump") {
        if (w.size() != 1) {
            return fail("dump takes nothing");
        }
        c.kind = ScriptCommand::Kind::Dump;
    } else if (verb == "screenshot") {
        if (w.size() != 2 && w.size() != 3) {
            return fail("screenshot takes a file path and maybe a size: screenshot PATH [WIDTHxHEIGHT]");
        }
        c.kind = ScriptCommand::Kind::Screenshot;
        c.name = w[1];
        if (w.size() == 3 && !ParseSize(w[2], c.width, c.height)) {
            return fail("screenshot: " + q(w[2]) + " is not a size WIDTHxHEIGHT (1 to 8192 pixels each)");
        }
    } else if (verb == "digest") {
        if (w.size() != 2 || w[1].size() != 16 ||
            w[1].find_first_not_of("0123456789abcdef") != std::string::npos) {
            return fail("digest takes the expected digest, 16 hex digits: digest HEX");
        }
        c.kind = ScriptCommand::Kind::Digest;
        c.value = w[1];
    } else {
        return fail("unknown command " + q(verb));
    }
    return c;
}

} // namespace

std::string QuoteForMessage(std::string_view text) {
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < MAX_QUOTED_LENGTH; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '\'';
    if (text.size() > MAX_QUOTED_LENGTH) {
        out += " (" + std::to_string(text.size()) + " bytes, cut)";
    }
    return out;
}

bool ReadScript(std::istream& in, const std::string& fileName, std::string& error,
                const std::function<bool(ScriptCommand&&)>& each) {
    std::string raw;
    bool tooLong = false;
    int lineNumber = 0;
    while (ReadLine(in, raw, tooLong)) {
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        if (tooLong) {
            error = where + "the line is longer than " + std::to_string(MAX_SCRIPT_LINE_LENGTH) + " bytes";
            return false;
        }
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const std::vector<std::string> words = Words(raw);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        std::string what;
        std::optional<ScriptCommand> command = ParseLine(raw, words, what);
        if (!command) {
            error = where + what;
            return false;
        }
        command->line = lineNumber;
        if (!each(std::move(*command))) {
            return true;
        }
    }
    return true;
}

std::optional<Script> ParseScript(std::istream& in, const std::string& fileName, std::string& error) {
    Script script{fileName, {}};
    const bool read = ReadScript(in, fileName, error, [&script](ScriptCommand&& command) {
        script.commands.push_back(std::move(command));
        return true;
    });
    return read ? std::optional<Script>(std::move(script)) : std::nullopt;
}

std::optional<Script> ParseScript(std::string_view text, const std::string& fileName, std::string& error) {
    std::istringstream in{std::string(text)};
    return ParseScript(in, fileName, error);
}

namespace {

// The file to read, or nothing with error set.
std::unique_ptr<std::ifstream> OpenScript(const std::string& path, std::string& error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = path + ": is a folder, not a script";
        return nullptr;
    }
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        error = path + ": the script can't be read";
        return nullptr;
    }
    return file;
}

} // namespace

std::optional<Script> LoadScript(const std::string& path, std::string& error, size_t maxCommands) {
    const auto file = OpenScript(path, error);
    if (!file) {
        return std::nullopt;
    }
    Script script{path, {}};
    bool tooMany = false;
    const bool read = ReadScript(*file, path, error, [&](ScriptCommand&& command) {
        if (script.commands.size() >= maxCommands) {
            tooMany = true;
            return false;
        }
        script.commands.push_back(std::move(command));
        return true;
    });
    if (tooMany) {
        error = path + ": more than " + std::to_string(maxCommands) +
                " commands; a script that long is played from a file";
        return std::nullopt;
    }
    return read ? std::optional<Script>(std::move(script)) : std::nullopt;
}

bool ReadScriptFile(const std::string& path, std::string& error,
                    const std::function<bool(ScriptCommand&&)>& each) {
    const auto file = OpenScript(path, error);
    return file && ReadScript(*file, path, error, each);
}

} // namespace App
