#pragma once

#include "Engine/Render/Sprite.h"

#include <string>
#include <utility>

namespace Engine {

// What an immediate-mode GUI control shows: a text, an image, or both (the image first).
struct GuiContent {
    std::string text;
    SpriteRef image;

    GuiContent() = default;
    explicit GuiContent(std::string t) : text(std::move(t)) {}
    explicit GuiContent(SpriteRef i) : image(std::move(i)) {}
    GuiContent(std::string t, SpriteRef i) : text(std::move(t)), image(std::move(i)) {}
};

} // namespace Engine
