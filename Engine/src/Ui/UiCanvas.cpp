#include "Engine/Ui/UiCanvas.h"

#include "Engine/Core/HandleRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"

#include <algorithm>
#include <vector>

#include "Render/StableSortShort.h"

namespace Engine {

namespace {
using EnabledCanvases = HandleRegistry<UiCanvas, Subsystem::Canvases>;

// Pivot of an element in canvas units, measured from the canvas's lower-left corner.
Vector2 CanvasPivot(const UiRect& element) {
    const UiRect* parent = element.ParentRect();
    Vector2 at = element.PivotInParent();
    if (parent && !parent->Owner().GetComponent<UiCanvas>()) {
        return CanvasPivot(*parent) + at;
    }
    if (parent) {
        // The canvas spans the reference size from its lower-left corner.
        Rect local = parent->LocalRect();
        return Vector2{-local.x, -local.y} + at;
    }
    return at;
}

bool TakesPointer(const SceneObject& object) {
    const UiImage* image = object.GetComponent<UiImage>();
    const UiButton* button = object.GetComponent<UiButton>();
    return (image && image->IsActiveAndEnabled() && image->raycastTarget) ||
           (button && button->IsActiveAndEnabled());
}

// An image drawn over the whole screen takes the pointer over the whole screen.
bool CoversScreen(const SceneObject& object) {
    const UiImage* image = object.GetComponent<UiImage>();
    return image && image->IsActiveAndEnabled() && image->coversScreen;
}

// The last element drawn under the point, in the subtree.
void FindTopmost(const SceneObject& object, Vector2 point, const SceneObject*& found) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (const UiRect* rect = object.GetComponent<UiRect>();
        rect && TakesPointer(object) &&
        (CoversScreen(object) || UiCanvas::ScreenRect(*rect).Contains(point))) {
        found = &object;
    }
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        FindTopmost(t.GetChild(i).Owner(), point, found);
    }
}
} // namespace

Rect UiCanvas::PixelRect() const {
    const Camera* own = camera.Get();
    if (own && own->IsActiveAndEnabled()) {
        return own->PixelRect();
    }
    // Without a camera: the largest area of the reference shape that the screen holds, centred, so
    // that nothing laid out in the reference size falls off a screen of another shape.
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) {
        return {0, 0, width, height};
    }
    const float scale = std::min(width / referenceSize.x, height / referenceSize.y);
    const float w = referenceSize.x * scale;
    const float h = referenceSize.y * scale;
    return {(width - w) * 0.5f, (height - h) * 0.5f, w, h};
}

float UiCanvas::Scale() const {
    return referenceSize.y > 0.0f ? PixelRect().height / referenceSize.y : 1.0f;
}

UiCanvas* UiCanvas::CanvasOf(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (UiCanvas* canvas = t->Owner().GetComponent<UiCanvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

Rect UiCanvas::ScreenRect(const UiRect& element) {
    const UiCanvas* canvas = CanvasOf(element.Owner());
    float scale = canvas ? canvas->Scale() : 1.0f;
    // Centre the reference picture in the canvas's area when the area is wider than it.
    const Rect area = canvas ? canvas->PixelRect() : Rect{};
    float offsetX = canvas ? area.x + (area.width - canvas->referenceSize.x * scale) * 0.5f : 0.0f;
    float offsetY = area.y;
    Vector2 pivot = element.Owner().GetComponent<UiCanvas>() ? Vector2{} : CanvasPivot(element);
    Rect local = element.LocalRect();
    if (element.Owner().GetComponent<UiCanvas>()) {
        local = {0, 0, local.width, local.height};
    }
    return {offsetX + (pivot.x + local.x) * scale, offsetY + (pivot.y + local.y) * scale, local.width * scale,
            local.height * scale};
}

size_t UiCanvas::EnabledCount() {
    return EnabledCanvases::Count();
}
UiCanvas& UiCanvas::EnabledAt(size_t index) {
    return EnabledCanvases::At(index);
}
void UiCanvas::PlayClick() const {
    if (clickOperation) {
        if (Component* target = clickTarget.Get()) {
            clickOperation(*target);
        }
        return;
    }
    if (AudioSource* source = clickSource.Get(); source && clickClip) {
        source->PlayOneShot(clickClip, clickVolume);
    }
}

void UiCanvas::OnEnabled() {
    // The core knows pickers, not the UI: the first canvas of a runtime adds the UI's.
    Runtime::Current().AddPicker(&UiCanvas::PickAtScreenPoint, nullptr, Runtime::UI_PICK_PRIORITY);
    EnabledCanvases::Add(*this);
}

const std::vector<UiCanvas*>& UiCanvas::EnabledInDrawOrder() {
    std::vector<UiCanvas*>& canvasScratch = EnabledCanvases::Scratch();
    canvasScratch.clear();
    for (const Weak<UiCanvas>& handle : EnabledCanvases::Items()) {
        if (UiCanvas* canvas = handle.Get()) {
            canvasScratch.push_back(canvas);
        }
    }
    StableSortShort(canvasScratch,
                    [](const UiCanvas* a, const UiCanvas* b) { return a->sortOrder < b->sortOrder; });
    return canvasScratch;
}
void UiCanvas::OnDisabled() {
    EnabledCanvases::Remove(*this);
}

SceneObject* UiCanvas::PickAtScreenPoint(void*, Vector2 screenPosition) {
    const std::vector<UiCanvas*>& canvases = EnabledInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const SceneObject* found = nullptr;
        FindTopmost((*it)->Owner(), screenPosition, found);
        if (found) {
            // A press inside a button belongs to the button.
            for (const Transform* t = &found->GetTransform(); t; t = t->Parent()) {
                if (UiButton* button = t->Owner().GetComponent<UiButton>();
                    button && button->IsActiveAndEnabled()) {
                    return &t->Owner();
                }
            }
            return const_cast<SceneObject*>(found);
        }
    }
    return nullptr;
}

} // namespace Engine
