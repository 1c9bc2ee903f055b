#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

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
    return {p.x - sprite->pivot.x * w, p.y - sprite->pivot.y * h, w, h};
}

} // namespace Engine
