/*
 * Finds the folder for read-only data and the one for persistent data, with the folders set in
 * code kept under a mutex. The two lookups rank their sources differently: for ReadOnly the
 * environment variable beats the folder set in code, while for Persistent the folder set in code
 * beats the environment. An empty variable counts as unset.
 */
#include "Engine/Core/DataFolders.h"

#include "Engine/Core/Log.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace Engine {

namespace {
struct Folders {
    std::mutex mutex;
    std::filesystem::path readOnly{"data"};
    std::filesystem::path persistent;
    bool persistentOverridden = false;
};

Folders& State() {
    static Folders folders;
    return folders;
}
} // namespace

std::filesystem::path DataFolders::ReadOnly() {
    if (const char* env = std::getenv("LUGAW_DATA_DIR"); env && *env) {
        return env;
    }
    std::lock_guard lock(State().mutex);
    return State().readOnly;
}

void DataFolders::SetReadOnly(std::filesystem::path folder) {
    std::lock_guard lock(State().mutex);
    State().readOnly = std::move(folder);
}

// With "/d" as the first argument the result is /d/lugaw; with "d" or null, and a home of /h, it
// is /h/.local/share/lugaw.
std::filesystem::path DataFolders::XdgPersistent(const char* xdgDataHome, const char* home) {
    // The XDG rules take only an absolute XDG_DATA_HOME; a relative one is ignored.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "lugaw";
    }
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "lugaw";
    }
    return std::filesystem::temp_directory_path() / "lugaw";
}

std::filesystem::path DataFolders::Persistent() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(State().mutex);
        if (State().persistentOverridden) {
            folder = State().persistent;
        }
    }
    if (folder.empty()) {
        if (const char* env = std::getenv("LUGAW_PERSISTENT_DIR"); env && *env) {
            folder = env;
        } else {
            folder = XdgPersistent(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        }
    }
    // The error_code form reports a failure without throwing. The path is returned even then.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Couldn't make the persistent data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

void DataFolders::SetPersistent(std::filesystem::path folder) {
    std::lock_guard lock(State().mutex);
    State().persistent = std::move(folder);
    // Tests the stored path, since folder has been moved from. An empty path hands the choice back
    // to the environment.
    State().persistentOverridden = !State().persistent.empty();
}

} // namespace Engine
