/*
 * Tracks enabled renderers in a registry: OnEnabled adds one, OnDisabled removes it, and
 * EnabledCount with EnabledAt lets callers walk them by index.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Core/HandleRegistry.h"

namespace Engine {

namespace {
using EnabledRenderers = HandleRegistry<Renderer, Subsystem::Renderers>;
} // namespace

size_t Renderer::EnabledCount() {
    return EnabledRenderers::Count();
}
Renderer& Renderer::EnabledAt(size_t index) {
    return EnabledRenderers::At(index);
}
void Renderer::OnEnabled() {
    EnabledRenderers::Add(*this);
}
void Renderer::OnDisabled() {
    EnabledRenderers::Remove(*this);
}

} // namespace Engine
