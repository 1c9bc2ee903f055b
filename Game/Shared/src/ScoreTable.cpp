#include "Game/Shared/ScoreTable.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Game/Shared/SaveFile.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace Game {

namespace {

// The length of the well-formed UTF-8 character at the start of text, or 0.
size_t CharacterLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || length > text.size() || (length == 2 && lead < 0xC2)) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) >> 6) != 0x2) {
            return 0;
        }
    }
    if (length == 3) {
        const uint32_t cp = ((lead & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return 0;
        }
    } else if (length == 4) {
        const uint32_t cp =
            ((lead & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
        if (cp < 0x10000 || cp > 0x10FFFF) {
            return 0;
        }
    }
    return length;
}

template <typename T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && !text.empty();
}

bool IsGameId(std::string_view game) {
    return !game.empty() && game.size() <= 32 && std::all_of(game.begin(), game.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

bool IsDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return false;
    }
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (date[i] < '0' || date[i] > '9') {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

} // namespace

std::string ScoreTable::CleanName(std::string_view name) {
    std::string cleaned;
    size_t characters = 0;
    while (!name.empty() && characters < MAX_NAME_LENGTH) {
        size_t length = CharacterLength(name);
        if (length == 0) {
            name.remove_prefix(1);
            continue;
        }
        const unsigned char lead = static_cast<unsigned char>(name[0]);
        const bool control = lead < 0x20 || lead == 0x7F ||
                             (length == 2 && lead == 0xC2 && static_cast<unsigned char>(name[1]) < 0xA0);
        if (!control && !(lead == ' ' && cleaned.empty())) {
            cleaned.append(name.substr(0, length));
            ++characters;
        }
        name.remove_prefix(length);
    }
    while (!cleaned.empty() && cleaned.back() == ' ') {
        cleaned.pop_back();
    }
    return cleaned.empty() ? std::string(DEFAULT_NAME) : cleaned;
}

bool ScoreTable::Before(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score != b.score ? a.score > b.score : a.sequence < b.sequence;
}

std::string ScoreTable::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::optional<int64_t> ScoreTable::Add(std::string_view game, std::string_view name, int32_t score,
                                       std::string date) {
    ScoreEntry entry{std::string(game), CleanName(name), score, std::move(date), nextSequence};
    std::vector<const ScoreEntry*> best = Best(game);
    if (best.size() >= MAX_ENTRIES && !Before(entry, *best[MAX_ENTRIES - 1])) {
        return std::nullopt;
    }
    ++nextSequence;
    if (best.size() >= MAX_ENTRIES) {
        const int64_t dropped = best[MAX_ENTRIES - 1]->sequence;
        std::erase_if(entries, [&](const ScoreEntry& e) { return e.sequence == dropped; });
    }
    entries.push_back(std::move(entry));
    return entries.back().sequence;
}

std::vector<const ScoreEntry*> ScoreTable::Best(std::string_view game) const {
    std::vector<const ScoreEntry*> best;
    for (const ScoreEntry& entry : entries) {
        if (entry.game == game) {
            best.push_back(&entry);
        }
    }
    std::sort(best.begin(), best.end(),
              [](const ScoreEntry* a, const ScoreEntry* b) { return Before(*a, *b); });
    return best;
}

const ScoreEntry* ScoreTable::Find(int64_t sequence) const {
    for (const ScoreEntry& entry : entries) {
        if (entry.sequence == sequence) {
            return &entry;
        }
    }
    return nullptr;
}

void ScoreTable::Clear() {
    entries.clear();
    nextSequence = 1;
}

std::string ScoreTable::ToText() const {
    std::string text(HEADER);
    text += '\n';
    for (const ScoreEntry& e : entries) {
        text += e.game + '\t' + std::to_string(e.score) + '\t' + std::to_string(e.sequence) + '\t' + e.date +
                '\t' + e.name + '\n';
    }
    return text;
}

bool ScoreTable::FromText(std::string_view text, std::string& error) {
    std::vector<ScoreEntry> read;
    std::set<int64_t> sequences;
    int64_t highest = 0;
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (lineNumber == 1) {
            if (line != HEADER) {
                return fail("not a score list (it does not start with \"" + std::string(HEADER) + "\")");
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string_view> fields = SplitTabs(line);
        if (fields.size() != 5) {
            return fail("expected 5 fields separated by tabs, found " + std::to_string(fields.size()));
        }
        ScoreEntry entry;
        if (!IsGameId(fields[0])) {
            return fail("'" + std::string(fields[0]) + "' is not a game");
        }
        entry.game = fields[0];
        if (!ParseWhole(fields[1], entry.score)) {
            return fail("'" + std::string(fields[1]) + "' is not a score");
        }
        if (!ParseWhole(fields[2], entry.sequence) || entry.sequence <= 0 ||
            !sequences.insert(entry.sequence).second) {
            return fail("'" + std::string(fields[2]) + "' is not a new play number");
        }
        if (!IsDate(fields[3])) {
            return fail("'" + std::string(fields[3]) + "' is not a date (YYYY-MM-DD)");
        }
        entry.date = fields[3];
        // Written by hand or by another program: shown as the board would have kept it.
        entry.name = CleanName(fields[4]);
        highest = std::max(highest, entry.sequence);
        read.push_back(std::move(entry));
    }
    if (lineNumber == 0) {
        error = "line 1: the file is empty";
        return false;
    }
    entries = std::move(read);
    nextSequence = highest + 1;
    // Each game keeps only its best entries, however many the file held.
    std::vector<int64_t> kept;
    std::set<std::string> games;
    for (const ScoreEntry& e : entries) {
        games.insert(e.game);
    }
    for (const std::string& game : games) {
        std::vector<const ScoreEntry*> best = Best(game);
        for (size_t i = 0; i < best.size() && i < MAX_ENTRIES; ++i) {
            kept.push_back(best[i]->sequence);
        }
    }
    std::erase_if(entries, [&](const ScoreEntry& e) {
        return std::find(kept.begin(), kept.end(), e.sequence) == kept.end();
    });
    return true;
}

void ScoreTable::Load(const std::filesystem::path& path) {
    Clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return;
    }
    std::string error;
    if (auto text = SaveFile::ReadSmall(path, MAX_FILE_SIZE, "a score list", error)) {
        if (FromText(*text, error)) {
            return;
        }
    }
    std::filesystem::path aside = path;
    aside += ".broken";
    std::filesystem::rename(path, aside, ec);
    Engine::Log::Error(
        "The score file " + path.string() + " was not used: " + error +
        (ec ? ". It could not be moved aside (" + ec.message() + ")" : ". It is kept as " + aside.string()) +
        "; the board starts empty.");
}

bool ScoreTable::Save(const std::filesystem::path& path) const {
    std::filesystem::path temporary;
    std::error_code ec;
    switch (SaveFile::Replace(path, ToText(), temporary, ec)) {
    case SaveFile::Replaced::Yes:
        return true;
    case SaveFile::Replaced::NotWritten:
        Engine::Log::Error("The scores could not be written to " + temporary.string() + "; " + path.string() +
                           " is kept as it was.");
        return false;
    case SaveFile::Replaced::NotRenamed:
        Engine::Log::Error("The scores could not replace " + path.string() + " (" + ec.message() +
                           "); it is kept as it was.");
        return false;
    }
    return false;
}

std::filesystem::path ScoreTable::SharedPath() {
    return Engine::DataFolders::Persistent() / FILE_NAME;
}

ScoreTable& ScoreTable::Shared() {
    static ScoreTable table;
    static std::filesystem::path loadedFrom;
    std::filesystem::path path = SharedPath();
    if (path != loadedFrom) {
        loadedFrom = path;
        table.Load(path);
    }
    return table;
}

bool ScoreTable::SaveShared() {
    return Shared().Save(SharedPath());
}

} // namespace Game
