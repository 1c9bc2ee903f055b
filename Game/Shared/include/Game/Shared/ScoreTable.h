#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// One play on a high-score board.
struct ScoreEntry {
    std::string game; // "Porridge", "Voter"
    std::string name; // cleaned by ScoreTable::CleanName
    int32_t score = 0;
    std::string date; // YYYY-MM-DD
    // Counts the plays ever entered: of two equal scores the earlier play ranks first.
    int64_t sequence = 0;
};

// The best plays of each game, kept in a small text file in the persistent data folder:
//
//   LugawScores 1
//   <game> TAB <score> TAB <sequence> TAB <date> TAB <name>
//
// Several game windows may share the folder. A save takes the file's lock, reads the file again and
// merges it with the table (a play is kept when either holds it), then replaces the file through a
// temporary file of its own, so that a crash mid-write leaves the old one and neither window loses the
// other's plays. A file that is not such a list is reported with its path and moved aside to
// "<path>.broken" (or ".broken.2", ... : a kept file is never overwritten); a file that can't be read
// is reported and left alone, and nothing is saved over it.
class ScoreTable {
public:
    static constexpr size_t MAX_ENTRIES = 10;     // per game
    static constexpr size_t MAX_NAME_LENGTH = 16; // characters
    static constexpr std::string_view FILE_NAME = "Scores.txt";
    static constexpr std::string_view HEADER = "LugawScores 1";
    static constexpr std::string_view DEFAULT_NAME = "Player";
    // Larger files are not ours: the board never writes more than this (it drops the oldest plays of
    // other games than the one just entered to stay within it).
    static constexpr uintmax_t MAX_FILE_SIZE = 64 * 1024;
    // Play numbers above this (far more plays than anyone makes) are numbered again from 1, in the
    // same order, when the file is read, so that counting on can never overflow.
    static constexpr int64_t MAX_SEQUENCE = INT64_MAX / 2;

    // Control characters and ill-formed UTF-8 removed, characters that show nothing (spaces of any
    // width, zero-width characters, direction marks) trimmed from both ends, cut to MAX_NAME_LENGTH
    // characters; an empty name becomes DEFAULT_NAME.
    static std::string CleanName(std::string_view name);
    // True when a ranks above b: the higher score, then the earlier play.
    static bool Before(const ScoreEntry& a, const ScoreEntry& b);
    // Today in local time, YYYY-MM-DD.
    static std::string Today();

    // Enters a play. Returns its sequence when it is among the game's best MAX_ENTRIES (the entry that
    // falls off is dropped), nothing when it is not (the table is unchanged).
    std::optional<int64_t> Add(std::string_view game, std::string_view name, int32_t score, std::string date);
    // The game's entries, best first.
    std::vector<const ScoreEntry*> Best(std::string_view game) const;
    const std::vector<ScoreEntry>& Entries() const { return entries; }
    const ScoreEntry* Find(int64_t sequence) const;
    void Clear();

    std::string ToText() const;
    // Reads a whole list; on a problem gives false with "line N: what" in error and leaves the table
    // as it was.
    bool FromText(std::string_view text, std::string& error);
    // Adds the plays of other that this table lacks; a play number both use for different plays is
    // given a new one here. Each game keeps its best MAX_ENTRIES.
    void Merge(const ScoreTable& other);

    // A missing file is an empty table. A broken one is logged with its path and moved aside; one
    // that can't be read is logged and left alone.
    void Load(const std::filesystem::path& path);
    // Merges what the file holds now into the table, without writing (another window's plays).
    void Reload(const std::filesystem::path& path);
    // Under the file's lock: the file read again and merged, then written when it lacks something of
    // the table. A failure is logged with the path and the old file is kept.
    bool Save(const std::filesystem::path& path);
    // Under the file's lock: the file read again and merged, the play added and the file written.
    // The play's sequence, as Add; it is in the table even when the file could not be written.
    std::optional<int64_t> Enter(const std::filesystem::path& path, std::string_view game,
                                 std::string_view name, int32_t score, std::string date);

    // The table of the persistent data folder, loaded on first use and again when the folder changes.
    static ScoreTable& Shared();
    static std::filesystem::path SharedPath();
    static bool SaveShared();
    // Reload of the shared table (unless it was loaded just now).
    static void ReloadShared();
    static std::optional<int64_t> EnterShared(std::string_view game, std::string_view name, int32_t score,
                                              std::string date);

private:
    enum class FileState { Used, Missing, Unreadable, SetAside };
    // Reads the file (under the lock when one is held) into a table of its own.
    FileState ReadFile(const std::filesystem::path& path, ScoreTable& into, bool underLock);
    bool Write(const std::filesystem::path& path, std::string_view keepGame, const std::string& onDisk);
    void KeepBest();
    // Drops the oldest plays of games other than keepGame until the file's text fits MAX_FILE_SIZE.
    void FitInFile(std::string_view keepGame);
    void Renumber();

    std::vector<ScoreEntry> entries;
    int64_t nextSequence = 1;
};

} // namespace Game
