#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<Renderer*>& EnabledRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
} // namespace

size_t Renderer::EnabledCount() {
    return EnabledRenderers().size();
}
Renderer& Renderer::EnabledAt(size_t index) {
    return *EnabledRenderers()[index];
}
void Renderer::OnEnabled() {
    EnabledRenderers().push_back(this);
}
void Renderer::OnDisabled() {
    std::erase(EnabledRenderers(), this);
}

} // namespace Engine
