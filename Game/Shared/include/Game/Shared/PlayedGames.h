#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Which games have been played at least once, so that a game's first-play hint shows only until its
// first play. Kept in "Played.txt" in the persistent folder: the line "LugawPlayed 1", then one game's
// name a line. The file is replaced through a temporary file of the process's own, under the file's
// lock and read again first, so that a cut-off write never leaves half a list and two windows both
// keep their games. A file that is not such a list is logged and counts as no game played: the hints
// show again, and the next play keeps it aside (numbered .broken names) and writes a good list in its
// place. One that can't be read is logged and left alone.
class PlayedGames {
public:
    static constexpr const char* FILE_NAME = "Played.txt";
    static constexpr const char* HEADER = "LugawPlayed 1";
    // A list of played games is a few lines; anything much longer is not one.
    static constexpr size_t MAX_FILE_SIZE = 4096;

    // The names in a played list's text; nothing (and the reason in error) for a text that is not one.
    static std::optional<std::vector<std::string>> FromText(std::string_view text, std::string& error);
    static std::string ToText(const std::vector<std::string>& games);

    // The file's list; an empty one, logged, when it is missing (silently), unreadable or broken.
    static std::vector<std::string> Read(const std::filesystem::path& path);
    // Adds the game to the file's list unless it is there; false (logged) when it could not be written
    // (or the file can't be read, which is then left as it is).
    static bool MarkPlayed(const std::filesystem::path& path, std::string_view game);

    // The same on the persistent folder's file.
    static std::filesystem::path SharedPath();
    static bool HasPlayed(std::string_view game);
    static bool MarkPlayed(std::string_view game);
};

} // namespace Game
