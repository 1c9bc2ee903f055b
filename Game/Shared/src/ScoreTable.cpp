/*
 * Holds the best plays of several games and keeps them in a text file that more than one window
 * may use. Each play carries a sequence number, unique in its table, which identifies it, breaks
 * ties between equal scores and tells which plays are oldest. Enter and Save lock the file, read
 * it, merge its plays into the table and write the result back, so plays another window wrote are
 * not lost. Names pass through CleanName both when added and when read, which keeps tabs and line
 * breaks out of the file.
 */
#include "Game/Shared/ScoreTable.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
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
    // Bytes are read as unsigned, since a plain char may be negative from 0x80 up and would fail
    // the range tests. The text must not be empty: the first byte is read at once.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    // Two-byte leads 0xC0 and 0xC1 could only encode values below 0x80, which have a one-byte
    // form, so they are refused as overlong.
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
        // Below 0x800 two bytes would have been enough; 0xD800 to 0xDFFF are surrogates, which
        // UTF-8 may not contain.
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

// The code point of one well-formed character.
uint32_t CodePoint(std::string_view character) {
    // Relies on CharacterLength having accepted the bytes; nothing is checked again. For example
    // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    const auto byte = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(character[i]));
    };
    switch (character.size()) {
    case 1:
        return byte(0);
    case 2:
        return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3:
        return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    default:
        return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
               (byte(3) & 0x3Fu);
    }
}

// The reverse of CodePoint, choosing the shortest form. For example 0xE9 becomes 0xC0 | 3 = C3 and
// 0x80 | 0x29 = A9.
void AppendUtf8(std::string& text, uint32_t cp) {
    if (cp < 0x80) {
        text += static_cast<char>(cp);
    } else if (cp < 0x800) {
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (cp >> 18));
        text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Characters that would break a line of the file or of the board: dropped wherever they are.
bool IsControl(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
}

// Characters that show nothing: spaces of every width, zero-width characters, direction marks, the
// byte-order mark. Between letters they stay; a name made only of them is no name.
bool IsBlank(uint32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0xAD || cp == 0x034F || cp == 0x061C || cp == 0x115F ||
           cp == 0x1160 || cp == 0x1680 || cp == 0x180E || (cp >= 0x2000 && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202F) || (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 || cp == 0x3164 ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFF8) ||
           (cp >= 0xE0000 && cp <= 0xE007F);
}

template <typename T> bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" stops before the end, and a value too large for T
    // sets ec. from_chars takes a leading minus, but no plus sign or spaces.
    return ec == std::errc() && at == end && !text.empty();
}

bool IsGameId(std::string_view game) {
    return !game.empty() && game.size() <= 32 && std::all_of(game.begin(), game.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Checks only the shape, four digits, two and two with dashes between; month and day ranges are
// not looked at.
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

// Returns one field more than there are tabs, empty ones included: "a", tab, tab, "b" gives "a",
// "" and "b". The fields are views into line, so they are valid only as long as its text.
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

// Malformed bytes and control characters are dropped without counting towards MAX_NAME_LENGTH,
// while blanks between letters do count. Leading blanks are never added; trailing ones are added
// and cut off at the end, since only a later letter shows whether a blank was inside the name. "
// Al  " grows to "Al  " with keptEnd at 2, and ends as "Al". A name with nothing left becomes
// DEFAULT_NAME.
std::string ScoreTable::CleanName(std::string_view name) {
    std::string cleaned;
    size_t keptEnd = 0; // the end of the last character that shows
    size_t characters = 0;
    while (!name.empty() && characters < MAX_NAME_LENGTH) {
        const size_t length = CharacterLength(name);
        if (length == 0) {
            // Skips a single byte, so that a good character right after a broken one is still
            // found.
            name.remove_prefix(1);
            continue;
        }
        const uint32_t cp = CodePoint(name.substr(0, length));
        name.remove_prefix(length);
        if (IsControl(cp)) {
            continue;
        }
        const bool blank = IsBlank(cp);
        if (blank && cleaned.empty()) {
            continue;
        }
        AppendUtf8(cleaned, cp);
        ++characters;
        if (!blank) {
            keptEnd = cleaned.size();
        }
    }
    cleaned.resize(keptEnd);
    return cleaned.empty() ? std::string(DEFAULT_NAME) : cleaned;
}

// Higher scores come first, and of two equal scores the earlier play does. As sequence numbers are
// unique within a table, no two of its plays tie, and the sorted order is fully determined.
bool ScoreTable::Before(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score != b.score ? a.score > b.score : a.sequence < b.sequence;
}

std::string ScoreTable::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ten characters and the terminating zero fit; the format is the one IsDate accepts when the
    // file is read back.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Returns the new play's sequence number, or nothing if it does not make its game's list. With a
// full list whose last score is 500, another 500 is refused because the earlier play wins the tie,
// while 501 pushes the last one out.
std::optional<int64_t> ScoreTable::Add(std::string_view game, std::string_view name, int32_t score,
                                       std::string date) {
    // Done before the entry takes its number, so the number returned is not changed by this
    // renumbering.
    if (nextSequence > MAX_SEQUENCE) {
        Renumber();
    }
    ScoreEntry entry{std::string(game), CleanName(name), score, std::move(date), nextSequence};
    std::vector<const ScoreEntry*> best = Best(game);
    if (best.size() >= MAX_ENTRIES && !Before(entry, *best[MAX_ENTRIES - 1])) {
        return std::nullopt;
    }
    ++nextSequence;
    if (best.size() >= MAX_ENTRIES) {
        // Copied out first: best points into entries, and erase_if moves those elements while it
        // runs.
        const int64_t dropped = best[MAX_ENTRIES - 1]->sequence;
        std::erase_if(entries, [&](const ScoreEntry& e) { return e.sequence == dropped; });
    }
    entries.push_back(std::move(entry));
    return entries.back().sequence;
}

// The pointers lead into entries, so they are good only until plays are added, removed or the
// table is replaced.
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

// Returns nullptr when no play has the number. Merge and Renumber can give a play a new number,
// and KeepBest and FitInFile can remove it, so a number kept across those calls may no longer name
// the same play.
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
    // Numbers start at 1, because FromText refuses zero and negative ones.
    nextSequence = 1;
}

std::string ScoreTable::ToText() const {
    std::string text(HEADER);
    text += '\n';
    for (const ScoreEntry& e : entries) {
        // The field order must match the one FromText reads.
        text += e.game + '\t' + std::to_string(e.score) + '\t' + std::to_string(e.sequence) + '\t' + e.date +
                '\t' + e.name + '\n';
    }
    return text;
}

// Reads into a local list and replaces the table only after every line has passed, so a failure
// leaves the table as it was and puts the line number and the reason in error. Empty lines after
// the header are skipped, and a carriage return at the end of a line is removed.
bool ScoreTable::FromText(std::string_view text, std::string& error) {
    std::vector<ScoreEntry> read;
    std::set<int64_t> sequences;
    int64_t highest = 0;
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break; the rest of the text is then used up, which ends
        // the loop.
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
        // Numbers must be unique, since KeepBest, Merge and Add tell plays apart by them alone.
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
    // Only an empty text gets here without a line read, so the header test inside the loop never
    // saw it.
    if (lineNumber == 0) {
        error = "line 1: the file is empty";
        return false;
    }
    entries = std::move(read);
    // The file may list more plays of a game than the table keeps.
    KeepBest();
    if (highest > MAX_SEQUENCE) {
        Renumber();
    } else {
        // Counts from the highest number read, even if KeepBest just dropped that play.
        nextSequence = highest + 1;
    }
    return true;
}

void ScoreTable::KeepBest() {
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
    // binary_search below needs the numbers sorted. They are collected as values rather than
    // pointers, because erase_if moves the entries.
    std::sort(kept.begin(), kept.end());
    std::erase_if(entries, [&](const ScoreEntry& e) {
        return !std::binary_search(kept.begin(), kept.end(), e.sequence);
    });
}

// Closes the gaps in the numbers: plays 5, 9 and 40 become 1, 2 and 3, and the next play gets 4.
// Only the numbers change; the entries stay in their places.
void ScoreTable::Renumber() {
    // The same order, so that ties still rank in play order; the same file always gives the same
    // numbers, so that two windows that read it agree.
    std::vector<ScoreEntry*> order;
    for (ScoreEntry& e : entries) {
        order.push_back(&e);
    }
    std::sort(order.begin(), order.end(),
              [](const ScoreEntry* a, const ScoreEntry* b) { return a->sequence < b->sequence; });
    int64_t next = 1;
    for (ScoreEntry* e : order) {
        e->sequence = next++;
    }
    nextSequence = next;
}

// Adds the other table's plays to this one. A play with the same number and the same content is
// one both already know, so it is skipped; the same number with different content means two
// separate plays, and both are kept.
void ScoreTable::Merge(const ScoreTable& other) {
    for (const ScoreEntry& theirs : other.entries) {
        ScoreEntry* same = nullptr;
        for (ScoreEntry& mine : entries) {
            if (mine.sequence == theirs.sequence) {
                same = &mine;
                break;
            }
        }
        if (same && same->game == theirs.game && same->name == theirs.name && same->score == theirs.score &&
            same->date == theirs.date) {
            continue;
        }
        if (same) {
            // Both numbered a play of their own alike: the file's keeps its number, ours takes the next.
            same->sequence = std::max(nextSequence, other.nextSequence);
            nextSequence = same->sequence + 1;
        }
        entries.push_back(theirs);
    }
    // The next play must be numbered above those of both tables, or it could repeat a number just
    // taken over.
    nextSequence = std::max(nextSequence, other.nextSequence);
    // Two full lists of one game can together hold more plays than the table keeps.
    KeepBest();
    if (nextSequence > MAX_SEQUENCE) {
        Renumber();
    }
}

// Drops the oldest plays of games other than keepGame, one at a time, until the text is within
// MAX_FILE_SIZE, the same limit ReadFile sets for reading. It stops early once only keepGame's
// plays are left.
void ScoreTable::FitInFile(std::string_view keepGame) {
    std::string text = ToText();
    size_t dropped = 0;
    while (text.size() > MAX_FILE_SIZE) {
        auto oldest = entries.end();
        for (auto e = entries.begin(); e != entries.end(); ++e) {
            if (e->game != keepGame && (oldest == entries.end() || e->sequence < oldest->sequence)) {
                oldest = e;
            }
        }
        if (oldest == entries.end()) {
            break;
        }
        entries.erase(oldest);
        ++dropped;
        text = ToText();
    }
    if (dropped > 0) {
        Engine::Log::Warning("The score file holds too many games: the " + std::to_string(dropped) +
                             " oldest plays of other games were dropped to keep it within " +
                             std::to_string(MAX_FILE_SIZE) + " bytes.");
    }
}

// Fills into from the file and tells the caller whether the file may be replaced. Missing and
// SetAside leave the path free for a new file; Unreadable means something is still there that must
// not be overwritten, so Save and Enter then do not write. In every case but Used, into ends up
// empty. underLock says that the caller already holds the lock.
ScoreTable::FileState ScoreTable::ReadFile(const std::filesystem::path& path, ScoreTable& into,
                                           bool underLock) {
    into.Clear();
    SaveFile::Contents contents = SaveFile::ReadSmall(path, MAX_FILE_SIZE, "a score list");
    std::string error = contents.error;
    switch (contents.status) {
    case SaveFile::Status::Missing:
        return FileState::Missing;
    case SaveFile::Status::Unreadable:
        Engine::Log::Error("The score file " + path.string() + " was not used: " + error +
                           ". It is left as it is, and plays are not saved until it can be read.");
        return FileState::Unreadable;
    case SaveFile::Status::Read:
        if (into.FromText(contents.text, error)) {
            return FileState::Used;
        }
        break;
    case SaveFile::Status::TooLarge:
        break;
    }
    if (!underLock) {
        // Moved aside only under the lock, read once more: another window may just have replaced it.
        SaveFile::Lock lock(path);
        if (lock.Held()) {
            // With true passed on, the second reading does not come back here, so this happens
            // once at most.
            return ReadFile(path, into, true);
        }
    }
    std::error_code ec;
    std::filesystem::path aside = SaveFile::KeepAside(path, ec);
    Engine::Log::Error("The score file " + path.string() + " was not used: " + error +
                       (aside.empty() ? ". It could not be moved aside (" + ec.message() + ")"
                                      : ". It is kept as " + aside.string()) +
                       "; the board starts empty.");
    into.Clear();
    // A file that could not be moved aside still lies at the path; Unreadable keeps callers from
    // writing over it.
    return aside.empty() ? FileState::Unreadable : FileState::SetAside;
}

void ScoreTable::Load(const std::filesystem::path& path) {
    ReadFile(path, *this, false);
}

void ScoreTable::Reload(const std::filesystem::path& path) {
    // Read into a separate table, because ReadFile clears its target; the plays held here survive
    // a missing or damaged file.
    ScoreTable onDisk;
    if (ReadFile(path, onDisk, false) == FileState::Used) {
        Merge(onDisk);
    }
}

// Expects the caller to hold the lock and to have merged the file's plays, since the whole file is
// replaced. FitInFile may remove plays from the table itself, not just from the written text.
bool ScoreTable::Write(const std::filesystem::path& path, std::string_view keepGame,
                       const std::string& onDisk) {
    FitInFile(keepGame);
    const std::string text = ToText();
    // Nothing changed, so the file is left alone. When no usable file was read the caller passes
    // an empty string, which cannot match because the text has at least its header's line break.
    if (text == onDisk) {
        return true;
    }
    std::filesystem::path temporary;
    std::error_code ec;
    switch (SaveFile::Replace(path, text, temporary, ec)) {
    case SaveFile::Replaced::Yes:
        return true;
    case SaveFile::Replaced::NotWritten:
        Engine::Log::Error("The scores could not be written to " + temporary.string() + " (" + ec.message() +
                           "); " + path.string() + " is kept as it was.");
        return false;
    case SaveFile::Replaced::NotRenamed:
        Engine::Log::Error("The scores could not replace " + path.string() + " (" + ec.message() +
                           "); it is kept as it was.");
        return false;
    }
    return false;
}

// The lock object lives until the function returns, so reading, merging and writing happen without
// another holder of the lock getting in between.
bool ScoreTable::Save(const std::filesystem::path& path) {
    SaveFile::Lock lock(path);
    if (!lock.Held()) {
        Engine::Log::Error("The scores could not be saved to " + path.string() + ": its lock " +
                           lock.LockPath().string() + " could not be taken (" + lock.Error().message() +
                           "); the file is kept as it was.");
        return false;
    }
    ScoreTable onDisk;
    const FileState state = ReadFile(path, onDisk, true);
    if (state == FileState::Unreadable) {
        return false;
    }
    Merge(onDisk);
    // The game played last keeps all its plays.
    std::string keepGame;
    // Numbers start at 1, so any play beats this start value; an empty table leaves keepGame
    // empty.
    int64_t newest = 0;
    for (const ScoreEntry& e : entries) {
        if (e.sequence > newest) {
            newest = e.sequence;
            keepGame = e.game;
        }
    }
    return Write(path, keepGame, state == FileState::Used ? onDisk.ToText() : std::string());
}

// Returns the play's number if it made the list, whether or not it reached the file. The file is
// merged before the play is added, so the play is ranked against the plays saved there and gets a
// number above theirs.
std::optional<int64_t> ScoreTable::Enter(const std::filesystem::path& path, std::string_view game,
                                         std::string_view name, int32_t score, std::string date) {
    SaveFile::Lock lock(path);
    if (!lock.Held()) {
        Engine::Log::Error("The play could not be saved to " + path.string() + ": its lock " +
                           lock.LockPath().string() + " could not be taken (" + lock.Error().message() +
                           "); the file is kept as it was.");
        // Without the lock the play still enters the table in memory, so it can be shown, and a
        // later Save can write it.
        return Add(game, name, score, std::move(date));
    }
    ScoreTable onDisk;
    const FileState state = ReadFile(path, onDisk, true);
    if (state != FileState::Unreadable) {
        Merge(onDisk);
    }
    std::optional<int64_t> entered = Add(game, name, score, std::move(date));
    if (entered && state != FileState::Unreadable) {
        Write(path, game, state == FileState::Used ? onDisk.ToText() : std::string());
    }
    return entered;
}

std::filesystem::path ScoreTable::SharedPath() {
    return Engine::DataFolders::Persistent() / FILE_NAME;
}

namespace {

// The table the current runtime's screens share, loaded from the save folder in force.
struct SharedTable : Engine::SubsystemState {
    ScoreTable table;
    std::filesystem::path loadedFrom;
    bool justLoaded = false;
};

SharedTable& TheSharedTable() {
    SharedTable& shared = Engine::Runtime::ExtensionOf<SharedTable>();
    std::filesystem::path path = ScoreTable::SharedPath();
    // The path is compared on every call, so a change of save folder loads that folder's file in
    // place of the old table.
    if (path != shared.loadedFrom) {
        shared.loadedFrom = path;
        shared.table.Load(path);
        shared.justLoaded = true;
    }
    return shared;
}

} // namespace

ScoreTable& ScoreTable::Shared() {
    return TheSharedTable().table;
}

// Brings in plays saved by other windows. If the table was loaded and this is the first call
// since, the file is not read a second time; clearing justLoaded makes the next call read it.
void ScoreTable::ReloadShared() {
    SharedTable& shared = TheSharedTable();
    if (!shared.justLoaded) {
        shared.table.Reload(shared.loadedFrom);
    }
    shared.justLoaded = false;
}

bool ScoreTable::SaveShared() {
    return Shared().Save(SharedPath());
}

std::optional<int64_t> ScoreTable::EnterShared(std::string_view game, std::string_view name, int32_t score,
                                               std::string date) {
    return Shared().Enter(SharedPath(), game, name, score, std::move(date));
}

} // namespace Game
