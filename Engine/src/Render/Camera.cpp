#include "Engine/Render/Camera.h"

#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

struct BeforeRenderEntry {
    Camera::BeforeRenderStep step;
    void* context;
};
std::vector<BeforeRenderEntry>& BeforeRenderSteps() {
    static std::vector<BeforeRenderEntry> steps;
    return steps;
}
} // namespace

void Camera::AddBeforeRenderStep(BeforeRenderStep step, void* context) {
    BeforeRenderSteps().push_back({step, context});
}

void Camera::RemoveBeforeRenderStep(BeforeRenderStep step, void* context) {
    auto& steps = BeforeRenderSteps();
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        if (it->step == step && it->context == context) {
            steps.erase(it);
            return;
        }
    }
}

void Camera::RunBeforeRenderSteps(DrawList& list) const {
    // By index, moving on only past a step that is still there: a step may remove itself.
    auto& steps = BeforeRenderSteps();
    for (size_t i = 0; i < steps.size();) {
        const BeforeRenderEntry entry = steps[i];
        entry.step(entry.context, *this, list);
        if (i < steps.size() && steps[i].step == entry.step && steps[i].context == entry.context) {
            ++i;
        }
    }
}

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras()) {
        if (c->isMain) {
            return c;
        }
    }
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

size_t Camera::EnabledCount() {
    return EnabledCameras().size();
}
Camera& Camera::EnabledAt(size_t index) {
    return *EnabledCameras()[index];
}

void Camera::OnEnabled() {
    EnabledCameras().push_back(this);
}
void Camera::OnDisabled() {
    std::erase(EnabledCameras(), this);
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = PixelRect();
    float u = r.width > 0.0f ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float v = r.height > 0.0f ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    Vector3 local{u * orthographicSize * Aspect(), v * orthographicSize, screen.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    Rect r = PixelRect();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    float u = halfWidth != 0.0f ? local.x / halfWidth : 0.0f;
    float v = halfHeight != 0.0f ? local.y / halfHeight : 0.0f;
    return {r.x + (u + 1.0f) * 0.5f * r.width, r.y + (v + 1.0f) * 0.5f * r.height, local.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {origin, GetTransform().Rotation() * Vector3{0, 0, 1}};
}

Rect Camera::WorldRect() const {
    Vector3 c = GetTransform().Position();
    float hw = orthographicSize * Aspect();
    return {c.x - hw, c.y - orthographicSize, hw * 2.0f, orthographicSize * 2.0f};
}

} // namespace Engine
