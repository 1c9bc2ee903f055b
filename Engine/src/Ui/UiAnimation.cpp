/*
 * Sets one UI value directly on a scene object's components: anchored position along x or y, or
 * alpha. A target without the matching component is left unchanged.
 */
#include "Engine/Ui/UiAnimation.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"

namespace Engine {

void UiAnimation::AnchoredPositionX(SceneObject& target, float value) {
    if (UiRect* rect = target.GetComponent<UiRect>()) {
        rect->anchoredPosition.x = value;
    }
}

void UiAnimation::AnchoredPositionY(SceneObject& target, float value) {
    if (UiRect* rect = target.GetComponent<UiRect>()) {
        rect->anchoredPosition.y = value;
    }
}

void UiAnimation::Alpha(SceneObject& target, float value) {
    if (UiImage* image = target.GetComponent<UiImage>()) {
        image->color.a = value;
    }
    // Not an else: an object with both image and text changes both.
    if (UiText* text = target.GetComponent<UiText>()) {
        text->color.a = value;
    }
}

} // namespace Engine
