#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Camera.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class UiRect;
class SceneObject;

// The root of a UI: its descendants with UI rects are laid out in canvas units, referenceSize of them
// spanning the height of its area, and drawn over the world in hierarchy order. Its area is its
// camera's rectangle on the screen while that camera is enabled, else the largest rectangle of the
// reference size's shape that the screen holds, centred.
class UiCanvas : public Component {
public:
    Vector2 referenceSize = ReferenceLayout::SIZE;
    // Higher orders draw over lower ones and take the pointer first.
    int32_t sortOrder = 0;
    // The camera the canvas belongs to, if any: the canvas is laid out and drawn inside its picture.
    Weak<Camera> camera;
    // What a click on one of its buttons plays, through clickSource, at clickVolume; none without both.
    AudioClipRef clickClip;
    Weak<AudioSource> clickSource;
    float clickVolume = 1.0f;
    // Or, where a scene asks for its sounds through a channel of its own, the operation a click runs in
    // place of playing clickClip: canvas.BindClick<&Dispatcher::Dispatch>(dispatcher).
    template <auto Method, typename T> void BindClick(T& target) {
        clickTarget = Weak<Component>(static_cast<Component&>(target));
        clickOperation = [](Component& c) { (static_cast<T&>(c).*Method)(); };
    }
    // Plays the click of one of its buttons: the bound operation, else clickClip.
    void PlayClick() const;

    // Where the canvas lies on the screen, in pixels.
    Rect PixelRect() const;
    // Screen pixels per canvas unit.
    float Scale() const;

    // The element's rectangle on the screen (lower-left origin), found through the UI rects above it.
    static Rect ScreenRect(const UiRect& element);
    // The canvas an element belongs to, or nullptr.
    static UiCanvas* CanvasOf(const SceneObject& object);

    static size_t EnabledCount();
    static UiCanvas& EnabledAt(size_t index);
    // The enabled canvases by sort order, equal orders in the order they were enabled: the order they
    // are drawn in. The list is rebuilt by each call.
    static const std::vector<UiCanvas*>& EnabledInDrawOrder();

    // The UI element under a screen point that takes the pointer (an image or a button), for the
    // engine's pointer picking; a hit inside a button is delivered to the button.
    static SceneObject* PickAtScreenPoint(void* context, Vector2 screenPosition);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Weak<Component> clickTarget;
    void (*clickOperation)(Component&) = nullptr;
};

} // namespace Engine
