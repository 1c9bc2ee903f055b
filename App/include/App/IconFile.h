#pragma once

#include <filesystem>
#include <ostream>

namespace App {

// Draws the application's icon at size x size pixels and writes it as a PNG to path (--render-icon):
// 0 when written, else 1 with the reason on err. Reads no data and writes nothing else.
int WriteIconFile(int size, const std::filesystem::path& path, std::ostream& err);

} // namespace App
