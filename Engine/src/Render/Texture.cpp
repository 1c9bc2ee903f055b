/*
 * Holds an image as packed 32-bit pixels, zeroed at construction or left unallocated until a
 * drawing callback fills them. Fill completes any pending drawing first, so a late callback cannot
 * paint over the fill.
 */
#include "Engine/Render/Texture.h"

#include "Engine/Core/Object.h"

#include <algorithm>

namespace Engine {

Texture::Texture(std::string textureName, int w, int h)
    : name(std::move(textureName)), width(w > 0 ? w : 1), height(h > 0 ? h : 1),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0u), serial(Object::NewSerial()) {}

Texture::Texture(std::string textureName, int w, int h, DrawPixels draw)
    : name(std::move(textureName)), width(w > 0 ? w : 1), height(h > 0 ? h : 1), pendingDraw(std::move(draw)),
      serial(Object::NewSerial()) {
    // With no callback there is nothing to wait for, so the pixels are made here.
    if (!pendingDraw) {
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    }
}

void Texture::DrawNow() const {
    // Taken first: what the drawing reads or writes of this texture finds it drawn.
    DrawPixels draw = std::move(pendingDraw);
    // A moved-from std::function is valid but unspecified, so it is emptied explicitly.
    pendingDraw = nullptr;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    draw(pixels.data());
}

void Texture::Fill(uint32_t rgba) {
    Draw();
    std::fill(pixels.begin(), pixels.end(), rgba);
    Touch();
}

uint32_t Texture::Pack(const Color& c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return static_cast<uint32_t>(v * 255.0f + 0.5f);
    };
    // Red takes the lowest byte and alpha the highest, so opaque red gives 0xFF0000FF. Adding 0.5
    // rounds to nearest: 0.5 becomes 128.
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

Color Texture::Unpack(uint32_t rgba) {
    return {static_cast<float>(rgba & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 24) & 0xFF) / 255.0f};
}

} // namespace Engine
