#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// A folder of this process's own under the system's temporary folder, made when the process starts and
// removed when it ends. Every place the game or a test could write to points into it: the temporary
// folder (TMPDIR, so that names under temp_directory_path() are this process's own), the save folder
// (LUGAW_PERSISTENT_DIR), HOME and XDG_DATA_HOME. A test or benchmark program therefore never reads
// or writes the player's own folders, and two runs side by side never share a name.
// LUGAW_KEEP_SCRATCH=1 keeps the folder for a look afterwards; its path is then printed.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/lugaw-run-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror(("can't make a scratch folder from " + pattern).c_str());
            std::exit(2);
        }
        root = pattern;
        for (const char* sub : {"tmp", "save", "home/.local/share"}) {
            std::filesystem::create_directories(root / sub);
        }
        ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
        ::setenv("LUGAW_PERSISTENT_DIR", (root / "save").c_str(), 1);
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "home/.local/share").c_str(), 1);
    }
    ~ScratchFolder() {
        if (const char* keep = std::getenv("LUGAW_KEEP_SCRATCH"); keep && *keep == '1') {
            std::fprintf(stderr, "scratch folder kept: %s\n", root.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A new, empty folder in this process's scratch folder, named after the stem and a counter.
    static std::filesystem::path NewFolder(std::string_view stem) {
        static std::atomic<int> counter{0};
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / (std::string(stem) + "-" + std::to_string(counter++));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder);
        return folder;
    }

    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};
