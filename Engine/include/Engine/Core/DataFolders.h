#pragma once

#include <filesystem>

namespace Engine {

// Where the game reads its shipped data and where it keeps what it writes.
class DataFolders {
public:
    // Read-only data shipped with the game: $LUGAW_DATA_DIR if set, else what the app set.
    static std::filesystem::path ReadOnly();
    static void SetReadOnly(std::filesystem::path folder);

    // Data the game writes (the log, screenshots): $LUGAW_PERSISTENT_DIR if set, else
    // $XDG_DATA_HOME/lugaw, else ~/.local/share/lugaw. Made on first use.
    static std::filesystem::path Persistent();
    static void SetPersistent(std::filesystem::path folder);

    // The persistent folder by the XDG rules alone, for the given environment values (may be null).
    static std::filesystem::path XdgPersistent(const char* xdgDataHome, const char* home);
};

} // namespace Engine
