#pragma once

#include "Engine/Core/TextAsset.h"

#include <optional>
#include <string_view>

namespace Engine {

// The registry of embedded text assets by name. Texts embedded at build time register themselves
// before main runs (cmake/EmbedText.cmake); scene builders look them up by name.
class TextAssets {
public:
    TextAssets() = delete;

    // The text must live for the whole run. A second registration under a name replaces the first.
    static void Register(std::string_view name, std::string_view text);

    // The asset of that name, or none.
    static std::optional<TextAsset> Find(std::string_view name);
};

} // namespace Engine
