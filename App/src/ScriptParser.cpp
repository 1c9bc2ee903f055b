/*
 * Turns a script's text into commands, one a line, and stops at the first malformed line with a
 * message that names the file and line. Bytes go from ReadLine to Words, and ParseLine picks the
 * parser for the first word; the finished command is handed to a callback. ReadScript holds that
 * loop, and the public functions differ in where the bytes come from and whether the commands are
 * collected or passed on as they are read. Parsers write the bare reason into the error, and
 * ReadScript puts the place before it.
 */
#include "App/ScriptParser.h"
#include "App/Numbers.h"
#include "Engine/Core/Keyboard.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <sstream>
#include <utility>

namespace App {

namespace {

// Characters of a quoted text kept in a message, its escapes counted as they show.
constexpr size_t MAX_QUOTED_LENGTH = 60;

// Splits at spaces and tabs; a run of them counts as one break, so no word is ever empty. A blank
// line gives an empty list, which ReadScript relies on to skip it.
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
        // Blanks at the end of the line leave start at the line's end, and nothing is added for
        // them.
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
    // Reading from the buffer goes byte by byte and leaves the stream's own state flags alone, so
    // the end is told by the return value, not by the stream.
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
        // An overlong line is still read to its line feed, but memory use stays bounded however
        // long it is.
        if (line.size() < MAX_SCRIPT_LINE_LENGTH) {
            line += static_cast<char>(c);
        } else {
            tooLong = true;
        }
    }
    // A last line without a line feed still counts when it had at least one byte; after a final
    // line feed there is no extra empty line.
    return any;
}

// "1080x1920": two whole numbers of pixels, each from 1 to 8192.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
    const size_t x = text.find('x');
    int64_t w = 0;
    int64_t h = 0;
    // The range is checked on the 64-bit values, before the casts below, so a huge number can't
    // wrap into a valid size. For "1080x1920" x is 4, which gives "1080" and "1920". On failure
    // width and height stay as they were.
    if (x == std::string::npos || !ParseWholeNumber(std::string_view(text).substr(0, x), w) ||
        !ParseWholeNumber(std::string_view(text).substr(x + 1), h) || w < 1 || h < 1 || w > 8192 ||
        h > 8192) {
        return false;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

// ---- one parser a kind of command: each fills `c` from the line's words `w` (its raw text `raw`), or
// sets `error` and says false ----

using WordList = std::vector<std::string>;
const auto q = QuoteForMessage;

// Lets a parser set its message and return false in one statement.
bool Fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

// The rest of `raw` from `word` on, found after `from`, without trailing blanks.
std::string RestOfLine(const std::string& raw, const std::string& word, size_t from) {
    // The word must occur at or after from: substr throws when find returns npos. Callers pass a
    // word that Words took from this same raw line.
    std::string rest = raw.substr(raw.find(word, from));
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) {
        rest.pop_back();
    }
    return rest;
}

bool ParseFrames(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 2) {
        return Fail(error, "frames takes one number: frames N");
    }
    // Zero frames is accepted; a negative count is not.
    if (!ParseWholeNumber(w[1], c.frames) || c.frames < 0) {
        return Fail(error, "frames: " + q(w[1]) + " is not a number of frames");
    }
    c.kind = ScriptCommand::Kind::Frames;
    return true;
}

bool ParseWait(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 2) {
        return Fail(error, "wait takes one number: wait SECONDS");
    }
    if (!ParseFiniteNumber(w[1], c.seconds) || c.seconds < 0.0f || c.seconds > MAX_WAIT_SECONDS) {
        return Fail(error, "wait: " + q(w[1]) + " is not a number of seconds (0 to 86400)");
    }
    c.kind = ScriptCommand::Kind::Wait;
    return true;
}

// press, move and release.
bool ParsePointer(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    // The verb is read back from the line because three table entries share this parser; it shapes
    // the messages, the allowed word count and the kind.
    const std::string& verb = w[0];
    const bool clickable = verb != "move";
    // Three words are the verb and a point. A fourth, the click count, is allowed for press and
    // release but not for move.
    if (w.size() != 3 && !(clickable && w.size() == 4)) {
        return Fail(error, verb + " takes a screen point: " + verb + " X Y" + (clickable ? " [CLICKS]" : ""));
    }
    if (!ParseFiniteNumber(w[1], c.point.x) || !ParseFiniteNumber(w[2], c.point.y)) {
        return Fail(error, verb + ": " + q(w[1] + " " + w[2]) + " is not a screen point");
    }
    // Without a fourth word c.clicks keeps the default of ScriptCommand.
    if (w.size() == 4) {
        int64_t clicks = 0;
        if (!ParseWholeNumber(w[3], clicks) || clicks < 1 || clicks > 3) {
            return Fail(error, verb + ": " + q(w[3]) + " is not a click count (1 to 3)");
        }
        c.clicks = static_cast<int32_t>(clicks);
    }
    // Anything that is neither press nor move becomes Release, so a new verb sent here from the
    // table needs its own case.
    c.kind = verb == "press"  ? ScriptCommand::Kind::Press
             : verb == "move" ? ScriptCommand::Kind::Move
                              : ScriptCommand::Kind::Release;
    return true;
}

bool ParseTap(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 2) {
        return Fail(error, "tap takes one object name: tap NAME");
    }
    c.kind = ScriptCommand::Kind::Tap;
    c.name = w[1];
    return true;
}

bool ParseDrag(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 3) {
        return Fail(error, "drag takes two object names: drag NAME TARGET");
    }
    c.kind = ScriptCommand::Kind::Drag;
    c.name = w[1];
    c.target = w[2];
    return true;
}

bool ParseExpect(const std::string& raw, const WordList& w, ScriptCommand& c, std::string& error) {
    // More than four words are fine, since the value may hold spaces; fewer would leave w[3]
    // missing below.
    if (w.size() < 4) {
        return Fail(error, "expect takes a name, a property and a value: expect NAME PROPERTY VALUE");
    }
    c.kind = ScriptCommand::Kind::Expect;
    c.name = w[1];
    c.property = w[2];
    if (c.property != "text" && c.property != "value" && c.property != "active" && c.property != "sprite" &&
        c.property != "gui" && c.property != "focus") {
        return Fail(error, "expect: " + q(c.property) +
                               " is not a property (text, value, active, sprite, gui or focus)");
    }
    // The value is the rest of the line, so texts may hold spaces.
    c.value = RestOfLine(raw, w[3], raw.find(w[2], raw.find(w[1]) + w[1].size()) + w[2].size());
    if ((c.property == "active" || c.property == "focus") && c.value != "true" && c.value != "false") {
        return Fail(error, "expect: " + c.property + " is true or false, not " + q(c.value));
    }
    // Parsed just to check it; the command keeps the value as text.
    float number;
    if (c.property == "value" && !ParseFiniteNumber(c.value, number)) {
        return Fail(error, "expect: " + q(c.value) + " is not a number");
    }
    return true;
}

bool ParseType(const std::string& raw, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() < 2) {
        return Fail(error, "type takes the text to type: type TEXT");
    }
    c.kind = ScriptCommand::Kind::Type;
    // The text is the rest of the line, spaces inside it included.
    c.value = RestOfLine(raw, w[1], raw.find(w[0]) + w[0].size());
    // In double quotes it is taken as written, spaces at its ends included (\" and \\ inside).
    if (c.value.size() >= 2 && c.value.front() == '"' && c.value.back() == '"') {
        std::string quoted;
        for (size_t i = 1; i + 1 < c.value.size(); ++i) {
            // A backslash is dropped and the next character taken as it is, so "a\"b" in quotes
            // gives a"b. The bound keeps the closing quote from being taken as the escaped
            // character.
            if (c.value[i] == '\\' && i + 2 < c.value.size()) {
                ++i;
            }
            quoted += c.value[i];
        }
        if (quoted.empty()) {
            return Fail(error, "type: the quoted text is empty");
        }
        c.value = std::move(quoted);
    }
    return true;
}

bool ParseKey(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 2) {
        return Fail(error, "key takes one key name: key NAME (Escape, Return, Backspace, A, ...)");
    }
    std::string_view name = w[1];
    constexpr std::string_view SHIFT = "shift+";
    // The name must be longer than the prefix, so "shift+" alone is looked up whole. The prefix
    // matches in any case: "Shift+A" gives shift and the name "A". The cast is needed because
    // tolower is undefined for negative char values.
    const bool shift = name.size() > SHIFT.size() &&
                       std::equal(SHIFT.begin(), SHIFT.end(), name.begin(), [](char a, char b) {
                           return a == std::tolower(static_cast<unsigned char>(b));
                       });
    if (shift) {
        name.remove_prefix(SHIFT.size());
    }
    Engine::Key key = Engine::Keyboard::FromName(name);
    // Key::Other stands for an unknown name here, so it can't be asked for in a script.
    if (key == Engine::Key::Other) {
        return Fail(error,
                    "key: " + q(w[1]) +
                        " is not a key name (Escape, Return, Backspace, Delete, Tab, Space, Left, Right, "
                        "Up, Down, Home, End, F11, F12, A-Z, 0-9, each maybe after Shift+)");
    }
    c.kind = ScriptCommand::Kind::Key;
    c.key = static_cast<uint8_t>(key);
    c.shift = shift;
    return true;
}

bool ParseDump(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 1) {
        return Fail(error, "dump takes nothing");
    }
    c.kind = ScriptCommand::Kind::Dump;
    return true;
}

bool ParseScreenshot(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 2 && w.size() != 3) {
        return Fail(error, "screenshot takes a file path and maybe a size: screenshot PATH [WIDTHxHEIGHT]");
    }
    c.kind = ScriptCommand::Kind::Screenshot;
    c.name = w[1];
    // Without a size, width and height keep the defaults of ScriptCommand.
    if (w.size() == 3 && !ParseSize(w[2], c.width, c.height)) {
        return Fail(error, "screenshot: " + q(w[2]) + " is not a size WIDTHxHEIGHT (1 to 8192 pixels each)");
    }
    return true;
}

// Takes lower-case hex digits and no others, so equal digests have one spelling.
bool ParseDigest(const std::string&, const WordList& w, ScriptCommand& c, std::string& error) {
    if (w.size() != 2 || w[1].size() != 16 ||
        w[1].find_first_not_of("0123456789abcdef") != std::string::npos) {
        return Fail(error, "digest takes the expected digest, 16 hex digits: digest HEX");
    }
    c.kind = ScriptCommand::Kind::Digest;
    c.value = w[1];
    return true;
}

// The command of one line, which has words; nothing with error set when the line is malformed.
std::optional<ScriptCommand> ParseLine(const std::string& raw, const std::vector<std::string>& w,
                                       std::string& error) {
    using Parser = bool (*)(const std::string&, const WordList&, ScriptCommand&, std::string&);
    struct Verb {
        const char* name;
        Parser parse;
    };
    // The first word must match a name exactly, case included. A new command needs an entry here
    // and a parser that sets c.kind.
    static constexpr Verb verbs[] = {
        {"frames", &ParseFrames}, {"wait", &ParseWait},       {"press", &ParsePointer},
        {"move", &ParsePointer},  {"release", &ParsePointer}, {"tap", &ParseTap},
        {"drag", &ParseDrag},     {"expect", &ParseExpect},   {"type", &ParseType},
        {"key", &ParseKey},       {"dump", &ParseDump},       {"screenshot", &ParseScreenshot},
        {"digest", &ParseDigest}};
    for (const Verb& verb : verbs) {
        if (w[0] == verb.name) {
            // Every line starts from a fresh command, and one that a parser filled partly before
            // failing is dropped here.
            ScriptCommand c;
            if (!verb.parse(raw, w, c, error)) {
                return std::nullopt;
            }
            return c;
        }
    }
    error = "unknown command " + q(w[0]);
    return std::nullopt;
}

} // namespace

// Makes script text fit for a one-line message: control bytes, bytes from 0x7F up and the
// backslash show as \xNN, so a backslash in the quote always begins an escape.
std::string QuoteForMessage(std::string_view text) {
    // The quote is cut by what it shows, so that a line of bytes that each show as four characters
    // gives a message as short as a line of letters.
    std::string out = "'";
    size_t shown = 0;
    // The size counts the opening quote, so 100 plain letters are cut after 60, and 100 control
    // bytes after 15, at four characters each. An escape begun just below the limit is still
    // written whole, which may go over it by up to three characters. The byte count added below is
    // that of the full text.
    for (; shown < text.size() && out.size() <= MAX_QUOTED_LENGTH; ++shown) {
        const auto c = static_cast<unsigned char>(text[shown]);
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '\'';
    if (shown < text.size()) {
        out += " (" + std::to_string(text.size()) + " bytes, cut)";
    }
    return out;
}

// Returns true at the end of the stream and also when the callback stops the reading; false means
// a bad line, with error set. Commands before a bad line have already been handed on by then.
bool ReadScript(std::istream& in, const std::string& fileName, std::string& error,
                const std::function<bool(ScriptCommand&&)>& each) {
    std::string raw;
    bool tooLong = false;
    int lineNumber = 0;
    while (ReadLine(in, raw, tooLong)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        if (tooLong) {
            error = where + "the line is longer than " + std::to_string(MAX_SCRIPT_LINE_LENGTH) + " bytes";
            return false;
        }
        // Files with CRLF line ends would otherwise carry the carriage return into the last word.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const std::vector<std::string> words = Words(raw);
        // A comment may be indented, but a # after the first word's start belongs to the command.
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

// All or nothing: one bad line discards the commands collected before it.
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
    // Checked first because on some systems a folder opens as a stream without an error. With the
    // error code overload a missing path doesn't throw; it gives false and fails at the opening
    // below.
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

// Exactly maxCommands commands are accepted; the next one stops the reading, so the rest of a huge
// file is neither parsed nor stored.
std::optional<Script> LoadScript(const std::string& path, std::string& error, size_t maxCommands) {
    const auto file = OpenScript(path, error);
    if (!file) {
        return std::nullopt;
    }
    Script script{path, {}};
    bool tooMany = false;
    const bool read = ReadScript(*file, path, error, [&](ScriptCommand&& command) {
        if (script.commands.size() >= maxCommands) {
            // ReadScript returns true for a stop by the callback, so this flag is what tells too
            // many commands from a normal end.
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

// Hands over commands while the file is being read and stores none, so its length is not limited
// here. A bad line late in the file is reported after the earlier commands have gone to the
// callback.
bool ReadScriptFile(const std::string& path, std::string& error,
                    const std::function<bool(ScriptCommand&&)>& each) {
    const auto file = OpenScript(path, error);
    return file && ReadScript(*file, path, error, each);
}

} // namespace App
