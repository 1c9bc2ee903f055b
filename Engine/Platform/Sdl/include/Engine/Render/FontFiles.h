#pragma once

#include <filesystem>

namespace Engine {

// The font files text labels are drawn with.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;

    // DejaVu Sans from Debian's fonts-dejavu-core.
    static FontFiles Default();
};

} // namespace Engine
