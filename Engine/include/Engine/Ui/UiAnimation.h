#pragma once

namespace Engine {

class SceneObject;

// Properties of UI elements that animation tracks can drive.
struct UiAnimation {
    static void AnchoredPositionX(SceneObject& target, float value);
    static void AnchoredPositionY(SceneObject& target, float value);
    // Alpha of the element's image and text.
    static void Alpha(SceneObject& target, float value);
};

} // namespace Engine
