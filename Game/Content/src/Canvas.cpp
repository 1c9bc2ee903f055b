#include "Canvas.h"

#include <memory>

namespace Game::Content {

Canvas::Canvas(int w, int h)
    : width(std::max(w, 1)), height(std::max(h, 1)), pixels(static_cast<size_t>(width) * height * 4, 0.0f) {}

Color Canvas::PixelAt(int x, int y) const {
    const float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    if (p[3] <= 1e-6f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Engine::TextureRef Canvas::ToTexture(std::string name) const {
    auto texture = std::make_shared<Engine::Texture>(std::move(name), width, height);
    uint32_t* out = texture->Pixels();
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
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
