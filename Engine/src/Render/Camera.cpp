/*
 * Keeps the runtime's enabled cameras and before-render steps, and converts between screen pixels
 * and the world for an orthographic view. Cameras join and leave the registry as they are enabled
 * and disabled, and Main picks from it. The conversions all start from PixelRect, the camera's
 * viewport in pixels of the current screen, so they follow a change of screen size at once.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/HandleRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
using EnabledCameras = HandleRegistry<Camera, Subsystem::Cameras>;

struct BeforeRenderEntry {
    Camera::BeforeRenderStep step;
    Weak<Component> owner;
};
struct BeforeRenderSteps : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::BeforeRenderSteps;
    std::vector<BeforeRenderEntry> steps;
};
} // namespace

void Camera::AddBeforeRenderStep(BeforeRenderStep step, Component& owner) {
    Runtime::StateOf<BeforeRenderSteps>().steps.push_back({step, Weak<Component>(owner)});
}

void Camera::RemoveBeforeRenderStep(BeforeRenderStep step, const Component& owner) {
    BeforeRenderSteps* state = Runtime::StateIfMade<BeforeRenderSteps>();
    if (!state) {
        return;
    }
    auto& steps = state->steps;
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        // Removes one matching entry at most, so a step added twice for the same owner has to be
        // removed twice.
        if (it->step == step && it->owner.Id() == owner.Id()) {
            steps.erase(it);
            return;
        }
    }
}

void Camera::RunBeforeRenderSteps(DrawList& list) const {
    BeforeRenderSteps* state = Runtime::StateIfMade<BeforeRenderSteps>();
    if (!state) {
        return;
    }
    // By index, moving on only past a step that is still there: a step may remove itself. A step whose
    // owner has gone without removing it is dropped.
    auto& steps = state->steps;
    for (size_t i = 0; i < steps.size();) {
        // A copy, since the step may change the list and so move or erase the entry while it runs.
        const BeforeRenderEntry entry = steps[i];
        Component* stepOwner = entry.owner.Get();
        if (!stepOwner) {
            steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        entry.step(*stepOwner, *this, list);
        // If the step removed itself, its successor now sits at i, and moving on would skip it.
        if (i < steps.size() && steps[i].step == entry.step && steps[i].owner == entry.owner) {
            ++i;
        }
    }
}

Camera* Camera::Main() {
    const auto& cameras = EnabledCameras::Items();
    for (const Weak<Camera>& handle : cameras) {
        if (Camera* c = handle.Get(); c && c->isMain) {
            return c;
        }
    }
    // With no camera marked as main, the one at the front of the registry stands in.
    return cameras.empty() ? nullptr : cameras.front().Get();
}

size_t Camera::EnabledCount() {
    return EnabledCameras::Count();
}
Camera& Camera::EnabledAt(size_t index) {
    return EnabledCameras::At(index);
}

void Camera::OnEnabled() {
    EnabledCameras::Add(*this);
}
void Camera::OnDisabled() {
    EnabledCameras::Remove(*this);
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // A picture without height counts as square, which avoids a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = PixelRect();
    // Maps the picture to -1..1 on both axes. In an 800 by 400 picture at the origin, x = 600
    // gives u = 0.5; with an orthographicSize of 5 and an aspect of 2 that is 5 units right of the
    // centre.
    float u = r.width > 0.0f ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float v = r.height > 0.0f ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    Vector3 local{u * orthographicSize * Aspect(), v * orthographicSize, screen.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    // Undoes ScreenToWorldPoint in reverse order. The returned z is the distance along the view
    // direction, negative behind the camera.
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
    // In an orthographic view the rays are parallel: the pixel moves the origin and leaves the
    // direction alone.
    return {origin, GetTransform().Rotation() * Vector3{0, 0, 1}};
}

Rect Camera::WorldRect() const {
    Vector3 c = GetTransform().Position();
    // orthographicSize is half the view's height. Rotation plays no part here, so the rectangle
    // describes an unrotated camera's view.
    float hw = orthographicSize * Aspect();
    return {c.x - hw, c.y - orthographicSize, hw * 2.0f, orthographicSize * 2.0f};
}

} // namespace Engine
