#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

struct DrawList;

// An orthographic camera looking along its forward axis (+z when unrotated).
class Camera : public Component {
public:
    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    // Part of the screen it draws into, in 0..1 of the screen's width and height.
    Rect viewport{0, 0, 1, 1};
    // Cameras draw in rising depth order.
    float depth = 0.0f;
    Color background{0, 0, 0, 1};
    bool clearBackground = true;
    // The camera that pointer input and screen conversions use by default.
    bool isMain = false;
    // Every camera is drawn orthographically; a camera marked otherwise is refused by the components
    // that rely on an orthographic one.
    bool orthographic = true;

    // Steps run just before a camera draws, each frame, with the list it draws into: what they add lies
    // under the camera's picture.
    using BeforeRenderStep = void (*)(Component& owner, const Camera& camera, DrawList& list);
    static void AddBeforeRenderStep(BeforeRenderStep step, Component& owner);
    static void RemoveBeforeRenderStep(BeforeRenderStep step, const Component& owner);
    void RunBeforeRenderSteps(DrawList& list) const;

    // The first enabled main camera, else the first enabled camera, else nullptr.
    static Camera* Main();
    static size_t EnabledCount();
    static Camera& EnabledAt(size_t index);

    float Aspect() const;
    // The camera's rectangle on the screen, in pixels.
    Rect PixelRect() const;
    // screen.z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    // The visible world rectangle at the camera's plane.
    Rect WorldRect() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Engine
