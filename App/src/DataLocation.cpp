#include "App/DataLocation.h"

#include <system_error>

namespace App {

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::filesystem::path ShippedDataFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& fallback) {
    if (!executable.empty()) {
        // The relative way from the install's bin folder to its data folder, as the build set them.
        const std::filesystem::path installed =
            (executable.parent_path() / LUGAW_DATA_FROM_BIN).lexically_normal();
        std::error_code error;
        if (std::filesystem::is_regular_file(installed / "GameVariables.xml", error)) {
            return installed;
        }
    }
    return fallback;
}

} // namespace App
