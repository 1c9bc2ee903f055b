/*
 * Registers enabled sprite renderers for walking by index, and computes the world rectangle a
 * sprite covers, without regard to rotation.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/HandleRegistry.h"
#include "Engine/Core/Transform.h"

#include <cmath>

namespace Engine {

namespace {
using EnabledRenderers = HandleRegistry<SpriteRenderer, Subsystem::SpriteRenderers>;
} // namespace

size_t SpriteRenderer::EnabledCount() {
    return EnabledRenderers::Count();
}
SpriteRenderer& SpriteRenderer::EnabledAt(size_t index) {
    return EnabledRenderers::At(index);
}
void SpriteRenderer::OnEnabled() {
    EnabledRenderers::Add(*this);
}
void SpriteRenderer::OnDisabled() {
    EnabledRenderers::Remove(*this);
}

Rect SpriteRenderer::WorldRect() const {
    if (!sprite) {
        return {};
    }
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    Vector2 size = sprite->WorldSize();
    // A negative scale mirrors the sprite; the size must stay positive.
    float w = size.x * std::abs(scale.x);
    float h = size.y * std::abs(scale.y);
    Vector3 p = t.Position();
    // The pivot is a fraction of the size: position 10, width 4 and pivot 0.5 start the rectangle
    // at 8.
    return {p.x - sprite->pivot.x * w, p.y - sprite->pivot.y * h, w, h};
}

} // namespace Engine
