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
// The file is replaced whole through a temporary file, so a crash mid-write leaves the old one. A file
// that is not such a list is reported with its path, moved aside to "<path>.broken" and the table starts
// empty; nothing is read from it.
class ScoreTable {
public:
    static constexpr size_t MAX_ENTRIES = 10;     // per game
    static constexpr size_t MAX_NAME_LENGTH = 16; // characters
    static constexpr std::string_view FILE_NAME = "Scores.txt";
    static constexpr std::string_view HEADER = "LugawScores 1";
    static constexpr std::string_view DEFAULT_NAME = "Player";
    // Larger files are not ours: the board never writes more than a few kilobytes.
    static constexpr uintmax_t MAX_FILE_SIZE = 64 * 1024;

    // Control characters and ill-formed UTF-8 removed, spaces trimmed, cut to MAX_NAME_LENGTH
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

    // A missing file is an empty table. A broken one is logged with its path and moved aside.
    void Load(const std::filesystem::path& path);
    // Through "<path>.tmp" renamed over the file; a failure is logged with the path and the old file
    // is kept.
    bool Save(const std::filesystem::path& path) const;

    // The table of the persistent data folder, loaded on first use and again when the folder changes.
    static ScoreTable& Shared();
    static std::filesystem::path SharedPath();
    static bool SaveShared();

private:
    std::vector<ScoreEntry> entries;
    int64_t nextSequence = 1;
};

} // namespace Game
