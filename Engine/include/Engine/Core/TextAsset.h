#pragma once

#include <string_view>

namespace Engine {

// A text shipped inside the executable: its name and its contents. Both views point at storage that
// lives for the whole run (the embedded texts are static data).
struct TextAsset {
    std::string_view name;
    std::string_view text;
};

} // namespace Engine
