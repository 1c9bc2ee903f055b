#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// What a player sets and the game keeps between runs: the music's and the effects' volume (0 to 1),
// whether zoom punches and shakes are left out, and the name last typed on an end screen. Kept in
// "Settings.txt" in the persistent folder: the line "LugawSettings 1", then one "Key value" a line.
// The file is replaced through a temporary file of the process's own under its lock, as the other
// saves are. A file that is not such a list is logged and the defaults are used; the next save keeps
// it aside (numbered .broken names) and writes a good one in its place. One that can't be read is
// logged, the defaults used, and it is left alone: nothing is saved over it.
struct PlayerSettings {
    static constexpr const char* FILE_NAME = "Settings.txt";
    static constexpr const char* HEADER = "LugawSettings 1";
    static constexpr size_t MAX_FILE_SIZE = 4096;
    static constexpr size_t MAX_NAME_BYTES = 64;

    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool reducedMotion = false;
    std::string lastName;

    bool operator==(const PlayerSettings&) const = default;

    // The settings in a settings file's text; nothing (and the reason in error) for a text that is not
    // one. Unknown keys are skipped, so that a later version's file still reads.
    static std::optional<PlayerSettings> FromText(std::string_view text, std::string& error);
    std::string ToText() const;

    // The file's settings; the defaults, logged, when it is missing (silently), unreadable or broken.
    static PlayerSettings Read(const std::filesystem::path& path);
    // False (logged) when they could not be written, or the file is there but can't be read.
    static bool Write(const std::filesystem::path& path, const PlayerSettings& settings);

    // The runtime's settings: read from the persistent folder's file on first use.
    static PlayerSettings& Current();
    // Writes Current() to the persistent folder's file.
    static bool Save();
    static std::filesystem::path SharedPath();
    // Current().reducedMotion, without reading the file when there is no runtime.
    static bool ReducedMotion();
};

} // namespace Game
