/*
 * Loads named text values from an XML file or a text asset and hands them out as strings,
 * integers, floats or booleans. Parse first stores the default entries, then lays the entries of
 * one chosen override node over them. Reading happens at creation, or at the first Get if that
 * comes earlier, and an empty table is what marks it as not yet done. The typed getters go through
 * Get and convert the stored text anew on each call. A missing key throws, as does a malformed
 * number, while a malformed boolean is logged and reads as false.
 */
#include "Common.Components/GameVariables/GameVariables.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/FrameworkError.h"
#include "CommonCore/InvalidDataError.h"
#include "CommonCore/Option.h"
#include "CommonCore/Utf8Check.h"
#include "CommonCore/Xml/SimpleXmlNode.h"
#include "CommonCore/Xml/SimpleXmlReader.h"
#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace Common {

namespace {

constexpr std::string_view GAME_VARIABLES = "GameVariables";
constexpr std::string_view OVERRIDE = "Override";
constexpr std::string_view USE_OVERRIDE = "useOverride";
constexpr std::string_view ID = "id";

using Xml::SimpleXmlNode;

// Writes, once per reading and before the first problem, the line that says which text the problems
// that follow are in.
class ProblemHeader {
public:
    explicit ProblemHeader(std::string newSource) : source(std::move(newSource)) {}

    void Write() {
        if (!written) {
            written = true;
            Engine::Log::Error("Game variables from " + source +
                               " have problems; the variables read so far are kept:");
        }
    }

private:
    std::string source;
    bool written = false;
};

// The resolver's answer, or else the text's own choice.
struct OverrideIdMatcher {
    // Borrowed from the parsed tree, so the matcher must not outlive the root node that Parse
    // holds.
    const SimpleXmlNode* gameVariablesNode;

    // Dereferences id unchecked, so it relies on an empty optional being sent to OnNone.
    std::string OnSome(const std::optional<std::string>& id) const { return *id; }
    std::string OnNone() const { return gameVariablesNode->GetAttribute(USE_OVERRIDE); }
};

// Optional sign, then decimal digits only.
std::optional<int32_t> ParseInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        digits.remove_prefix(1);
    }
    // A lone sign or an empty text stops here, which also makes the text.front() below valid. "+7"
    // is then read as "7", while "-7" keeps its sign for from_chars.
    if (digits.empty()) {
        return std::nullopt;
    }
    // Refuses spaces, separators and a second sign: "+-5" leaves "-5" here and fails at the minus,
    // which from_chars alone would have accepted.
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // from_chars takes a minus sign but not a plus sign.
    std::string_view number = text.front() == '+' ? digits : text;
    int32_t value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Catches overflow: "2147483648" is one above the int32_t maximum and gives no value, while
    // "-2147483648" still fits.
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

// [sign] digits (with "," between them in the whole part) [. digits] [e|E [sign] digits], at least one
// digit before the exponent; "," separates thousands and is dropped.
std::optional<float> ParseFloat(std::string_view text) {
    // Collects the number without its plus sign and commas, in a form from_chars can read. For
    // example "+1,234.5e-1" becomes "1234.5e-1" and gives 123.45.
    std::string cleaned;
    cleaned.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            cleaned.push_back('-');
        }
        ++i;
    }
    // Counts digits on both sides of the point, so ".5" and "5." pass but "." does not. A comma
    // counts only after a digit: ",5" is refused, and "1,5" is read as 15, not 1.5.
    int mantissaDigits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            cleaned.push_back(c);
            ++mantissaDigits;
        } else if (c == ',' && mantissaDigits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        cleaned.push_back('.');
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            cleaned.push_back(text[i]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        cleaned.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            cleaned.push_back(text[i]);
            ++i;
        }
        int exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            cleaned.push_back(text[i]);
            ++exponentDigits;
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused instead of being
        // read as 1.
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    // Leftover characters refuse the whole text: "12px" stops at "p", and "0x10" at "x".
    if (i != text.size()) {
        return std::nullopt;
    }
    // Read as a double so that a value too small for a float becomes 0 or a subnormal, not an error.
    double value = 0;
    auto [end, error] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    if (error == std::errc::result_out_of_range && end == cleaned.data() + cleaned.size()) {
        // from_chars gives no value when out of range; strtod gives 0 (or a subnormal) for a number
        // too small even for a double, and infinity for one too large, which the check below refuses.
        value = std::strtod(cleaned.c_str(), nullptr);
        error = std::errc();
    }
    // The range check comes before the cast to float. "1e39" fits a double but exceeds the largest
    // float, about 3.4e38, and is refused; "1e-50" passes and becomes 0.
    if (error != std::errc() || end != cleaned.data() + cleaned.size() ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// Says, before any other problem, that the text is in another encoding: what follows is then only a
// consequence of that.
void ReportEncoding(std::string_view text, ProblemHeader& header) {
    if (const std::string message = NotUtf8Message(text); !message.empty()) {
        header.Write();
        Engine::Log::Error(message);
    }
}

} // namespace

void GameVariables::OnCreated() {
    Assertion::NotEmpty(gameVarXmlPath, this);
    if (!useStreamingSource) {
        Assertion::IsTrue(nonStreamingSource.has_value(), this);
    }
    // An earlier Get may already have read the variables. Parsing again would add every default
    // key a second time.
    if (defaultVariables.Count() == 0) {
        Parse();
    }
}

std::string GameVariables::FilePath() const {
    return Engine::DataFolders::ReadOnly().string() + "/" + gameVarXmlPath;
}

// Copes with an absent asset instead of throwing, because Parse builds its problem header from
// this name before ReadText gets to report the absence.
std::string GameVariables::SourceName() const {
    if (useStreamingSource) {
        return "file \"" + FilePath() + "\"";
    }
    if (nonStreamingSource) {
        return "text asset \"" + std::string(nonStreamingSource->name) + "\"";
    }
    return "a missing text asset";
}

std::string GameVariables::ReadText() const {
    if (!useStreamingSource) {
        if (!nonStreamingSource) {
            throw CantBeNullException("nonStreamingSource");
        }
        return std::string(nonStreamingSource->text);
    }
    const std::string path = FilePath();
    std::error_code error;
    // The error_code overloads report a failed lookup through their result, so it ends in the
    // FrameworkError with the path and not in a filesystem exception.
    if (!std::filesystem::exists(path, error)) {
        throw FrameworkError("Could not find file '" + path + "'.");
    }
    // Binary mode keeps the bytes as stored, without line-ending translation, for the encoding
    // check and the XML reader.
    std::ifstream file(path, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so an open stream alone does
    // not prove that this is a file.
    if (!std::filesystem::is_regular_file(path, error) || !file) {
        throw FrameworkError("Could not read file '" + path + "'.");
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        throw FrameworkError("Could not read file '" + path + "'.");
    }
    // Calling str() on an rvalue stream lets the buffer be moved out instead of copied (C++20).
    return std::move(text).str();
}

// Entries go into the table as they are read, so a failure midway leaves the earlier ones in
// place. The table is then no longer empty, and a later Get uses what is there without reading
// again.
void GameVariables::Parse() {
    ProblemHeader header(SourceName());
    try {
        const std::string text = ReadText();
        ReportEncoding(text, header);
        const auto root = Xml::SimpleXmlReader::Read(text);
        const SimpleXmlNode& variablesNode = root->FindFirstNodeInChildren(GAME_VARIABLES);

        std::optional<std::string> resolved;
        if (overrideResolver) {
            resolved = overrideResolver->ResolveOverride();
        }
        // An id from the resolver takes precedence over the useOverride attribute of the text.
        const std::string overrideId = Option<std::optional<std::string>>::Some(std::move(resolved))
                                           .MatchExplicit<std::string>(OverrideIdMatcher{&variablesNode});

        // The override is only remembered during this walk and applied after it, so it wins even
        // where its node stands before the default entries. If several nodes carry the same id,
        // the last one is used. The pointer stays valid while root lives.
        const SimpleXmlNode* chosen = nullptr;
        for (const auto& child : variablesNode.Children()) {
            if (child->tagName == ENTRY) {
                std::string key = child->GetAttribute(KEY);
                std::string value = child->GetAttribute(VALUE);
                // Checked before the call to Add, because key is moved from there. The header goes
                // out first so that any complaint about the repeated key appears below it.
                if (defaultVariables.Contains(key)) {
                    header.Write();
                }
                defaultVariables.Add(std::move(key), std::move(value));
            } else if (child->tagName == OVERRIDE && child->GetAttribute(ID) == overrideId) {
                chosen = child.get();
            }
        }

        if (!chosen) {
            // An empty id means that no override was asked for, so the defaults stand without an
            // error.
            if (!overrideId.empty()) {
                header.Write();
                Engine::Log::Error("Can't find node for override " + overrideId);
            }
            return;
        }
        for (const auto& child : chosen->Children()) {
            if (child->tagName != ENTRY) {
                continue;
            }
            std::string key = child->GetAttribute(KEY);
            std::string value = child->GetAttribute(VALUE);
            // An override is expected to replace an existing default. A key without one is
            // reported, which points out misspelled names, and is then passed to Set like the
            // others.
            if (!defaultVariables.Contains(key)) {
                header.Write();
                Assertion::IsTrue(false, key, this);
            }
            defaultVariables.Set(std::move(key), std::move(value));
        }
    } catch (...) {
        // Names the source in the log before the same exception travels on to the caller.
        header.Write();
        throw;
    }
}

// Not const, since the first call may parse. The result refers to the stored string and not to a
// copy, so it must not be kept across changes to the table. If the text holds no entries, each
// call parses again before it throws.
const std::string& GameVariables::Get(std::string_view key) {
    if (defaultVariables.Count() == 0) {
        Parse();
    }
    if (!Assertion::IsTrue(defaultVariables.Contains(key), key, this)) {
        throw ArgumentError("Game variable \"" + std::string(key) + "\" is not defined in " + SourceName() +
                            ".");
    }
    return defaultVariables.Get(key);
}

int32_t GameVariables::GetInt(std::string_view key) {
    const std::string& value = Get(key);
    if (auto number = ParseInt(value)) {
        return *number;
    }
    throw InvalidDataError("Game variable \"" + std::string(key) + "\" of " + SourceName() +
                           " is not a 32-bit integer: \"" + value + "\".");
}

float GameVariables::GetFloat(std::string_view key) {
    const std::string& value = Get(key);
    if (auto number = ParseFloat(value)) {
        return *number;
    }
    throw InvalidDataError("Game variable \"" + std::string(key) + "\" of " + SourceName() +
                           " is not a number: \"" + value + "\".");
}

bool GameVariables::GetBool(std::string_view key) {
    const std::string& value = Get(key);
    if (value == TRUE) {
        return true;
    }
    // Unlike the number getters, this does not throw on bad text: a value such as "yes" is logged
    // and gives false. An undefined key still throws in Get.
    if (value != FALSE) {
        Engine::Log::Error("Can't resolve boolean value: " + value);
    }
    return false;
}

} // namespace Common
