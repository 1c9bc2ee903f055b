#pragma once

#include <filesystem>

namespace App {

// The running program's own file (empty where the system does not say).
std::filesystem::path ExecutablePath();

// The read-only data folder to use when the command line names none: the one installed beside the
// program (share/lugaw under the prefix the program is in, wherever that prefix was moved), else
// `fallback` (the checkout's data folder, for a program run from its build folder). A folder counts as
// installed when it holds the game variables. $LUGAW_DATA_DIR still wins over both when it is read.
std::filesystem::path ShippedDataFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& fallback);

} // namespace App
