/*
 * Builds textures and sprites, converts colors to and from packed pixels, and tracks enabled
 * sprite renderers. Sprite::Whole wraps an entire texture, and SpriteRenderer::WorldRect combines
 * a sprite's size and pivot with the object's transform. Renderers join a shared list on enabling
 * and leave it on disabling, so an index is good only until that list changes.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Engine {

namespace {
std::atomic<uint64_t> textureSerials{0};
}

// Sizing pixels reads the width and height members, so both must be declared before it. A
// requested 0 x -5 becomes 1 x 1, and the first serial is 1.
Texture::Texture(std::string textureName, int w, int h)
    : name(std::move(textureName)), width(w > 0 ? w : 1), height(h > 0 ? h : 1),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0u), serial(++textureSerials) {}

void Texture::Fill(uint32_t rgba) {
    std::fill(pixels.begin(), pixels.end(), rgba);
    Touch();
}

// Red sits in the low byte and alpha in the top one; 0.5 gives 127.5 + 0.5, stored as 128.
uint32_t Texture::Pack(const Color& c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return static_cast<uint32_t>(v * 255.0f + 0.5f);
    };
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

Color Texture::Unpack(uint32_t rgba) {
    return {static_cast<float>(rgba & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 24) & 0xFF) / 255.0f};
}

SpriteRef Sprite::Whole(TextureRef texture, float pixelsPerUnit, Vector2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->Name();
    sprite->textureRect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Moved only now, since the lines above still read through it.
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

namespace {
std::vector<SpriteRenderer*>& EnabledRenderers() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}
} // namespace

size_t SpriteRenderer::EnabledCount() {
    return EnabledRenderers().size();
}
SpriteRenderer& SpriteRenderer::EnabledAt(size_t index) {
    return *EnabledRenderers()[index];
}
void SpriteRenderer::OnEnabled() {
    EnabledRenderers().push_back(this);
}
void SpriteRenderer::OnDisabled() {
    std::erase(EnabledRenderers(), this);
}

Rect SpriteRenderer::WorldRect() const {
    if (!sprite) {
        return {};
    }
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    Vector2 size = sprite->WorldSize();
    float w = size.x * std::abs(scale.x);
    float h = size.y * std::abs(scale.y);
    Vector3 p = t.Position();
    // With pivot 0.5, width 2 and position 3, the left edge is at 2.
    return {p.x - sprite->pivot.x * w, p.y - sprite->pivot.y * h, w, h};
}

} // namespace Engine
