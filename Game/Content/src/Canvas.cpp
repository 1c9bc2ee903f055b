#include "Canvas.h"

#include "Game/Content/ArtScale.h"

#include <memory>

namespace Game::Content {

Canvas::Canvas(int w, int h) : Canvas(w, h, ArtScale()) {}

Canvas::Canvas(int w, int h, float s)
    : width(std::max(w, 1)), height(std::max(h, 1)), scale(std::max(s, 1.0f)),
      pixelWidth(std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)))),
      pixelHeight(std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)))),
      pixels(static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0.0f) {}

Color Canvas::PixelAt(int x, int y) const {
    // The texture pixel under the layout pixel's centre.
    const int px = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f) * scale), 0, pixelWidth - 1);
    const int py = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f) * scale), 0, pixelHeight - 1);
    const float* p = &pixels[(static_cast<size_t>(py) * pixelWidth + px) * 4];
    if (p[3] <= 1e-6f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Engine::TextureRef Canvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<Engine::Texture>(std::move(name), pixelWidth, pixelHeight);
    uint32_t* out = texture->Pixels();
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0, n = static_cast<size_t>(pixelWidth) * pixelHeight; i < n; ++i) {
        const float* p = &pixels[i * 4];
        float a = p[3];
        // Textures hold straight alpha; the canvas keeps it premultiplied while drawing.
        float k = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i] = byte(p[0] * k) | (byte(p[1] * k) << 8) | (byte(p[2] * k) << 16) | (byte(a) << 24);
    }
    texture->Touch();
    return texture;
}

} // namespace Game::Content
