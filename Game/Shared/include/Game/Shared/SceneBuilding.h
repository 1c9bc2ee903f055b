#pragma once

// Helpers the games' scene builders share: objects under parents, sprites, and UI elements laid out
// in canvas units (anchoredPosition from the anchor point).

#include "Common.Components/LockTransform.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/ScreenFitting/AspectRatioMaintainer.h"
#include "Common.Components/ScreenFitting/CanvasCameraResolver.h"
#include "Common.Components/ScreenFitting/OrthographicCamera.h"
#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/PlaySoundEffectDispatcher.h"
#include "Game/Shared/WholePictureFit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game::SceneBuilding {

inline Engine::SceneObject& Child(Engine::Scene& scene, Engine::SceneObject& parent, std::string name,
                                  Engine::Vector3 localPosition = {}) {
    Engine::SceneObject& object = scene.CreateObject(std::move(name));
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

inline Engine::SpriteRenderer& AddSprite(Engine::SceneObject& object, const Engine::SpriteRef& sprite,
                                         int32_t order) {
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

inline Engine::UiRect& AddRect(Engine::SceneObject& object, Engine::Vector2 anchor, Engine::Vector2 pivot,
                               Engine::Vector2 position, Engine::Vector2 size) {
    auto& rect = object.AddComponent<Engine::UiRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.size = size;
    return rect;
}

inline Engine::SceneObject& UiElement(Engine::Scene& scene, Engine::SceneObject& parent, std::string name,
                                      Engine::Vector2 position, Engine::Vector2 size,
                                      Engine::Vector2 anchor = {0.5f, 0.5f},
                                      Engine::Vector2 pivot = {0.5f, 0.5f}) {
    Engine::SceneObject& object = Child(scene, parent, std::move(name));
    AddRect(object, anchor, pivot, position, size);
    return object;
}

// A UI element with no parent: the root of a canvas, centred on the screen.
inline Engine::SceneObject& UiRoot(Engine::Scene& scene, std::string name, Engine::Vector2 size) {
    Engine::SceneObject& object = scene.CreateObject(std::move(name));
    AddRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    return object;
}

inline Engine::UiText& AddText(Engine::SceneObject& object, std::string text, float fontSize,
                               Engine::Color color, bool bold = true) {
    auto& label = object.AddComponent<Engine::UiText>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    return label;
}

inline Engine::UiImage& AddImage(Engine::SceneObject& object, const Engine::SpriteRef& sprite,
                                 Engine::Color color = {1, 1, 1, 1}) {
    auto& image = object.AddComponent<Engine::UiImage>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

inline constexpr const char* MAIN_CAMERA = "Main Camera";
inline constexpr float MAIN_CAMERA_SIZE = Engine::ReferenceLayout::WORLD_HALF_HEIGHT;

// The games' camera: 9.6 world units tall (100 reference pixels a unit at 540 x 960), centred on the
// origin, showing its 9:16 picture whole on any screen with black bars, its size changed through an
// OrthographicCamera.
inline Engine::Camera& AddMainCamera(Engine::Scene& scene, Engine::Color background) {
    Engine::SceneObject& object = scene.CreateObject(MAIN_CAMERA);
    object.GetTransform().SetPosition({0, 0, -10});
    // Everything is placed against this camera: nothing may move it.
    object.AddComponent<Common::LockTransform>();
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.orthographicSize = MAIN_CAMERA_SIZE;
    camera.isMain = true;
    camera.background = background;
    auto& maintainer = object.AddComponent<Common::AspectRatioMaintainer>();
    maintainer.targetResolutionWidth = 9;
    maintainer.targetResolutionHeight = 16;
    maintainer.camera = camera;
    object.AddComponent<WholePictureFit>().maintainer = maintainer;
    object.AddComponent<OrthographicCamera>();
    return camera;
}

// The games' content canvas, 540 x 960 units laid out in the main camera's picture.
inline Engine::UiCanvas& AddCanvas(Engine::Scene& scene) {
    Engine::SceneObject& object = scene.CreateObject("Canvas");
    auto& canvas = object.AddComponent<Engine::UiCanvas>();
    AddRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, Engine::ReferenceLayout::SIZE);
    auto& resolver = object.AddComponent<Common::CanvasCameraResolver>();
    resolver.canvas = canvas;
    resolver.cameraName = MAIN_CAMERA;
    return canvas;
}

// How a game's buttons look: their picture and caption style.
struct ButtonStyle {
    Engine::SpriteRef sprite;
    Engine::Color captionColor{1, 1, 1, 1};
    float captionScale = 0.45f; // caption height as a share of the button's
    float captionLift = 4.0f;   // canvas units above the centre, to sit on the button's face
};

// A button with its caption; the caller binds it.
inline Engine::UiButton& AddButton(Engine::Scene& scene, Engine::SceneObject& parent, std::string name,
                                   std::string caption, Engine::Vector2 position, Engine::Vector2 size,
                                   Engine::Color tint, const ButtonStyle& style) {
    Engine::SceneObject& button = UiElement(scene, parent, std::move(name), position, size);
    AddImage(button, style.sprite, tint);
    auto& uiButton = button.AddComponent<Engine::UiButton>();
    AddText(UiElement(scene, button, "Caption", {0, style.captionLift}, size), std::move(caption),
            size.y * style.captionScale, style.captionColor);
    return uiButton;
}

// Every canvas of the scene asks for its click through `click` when one of its buttons is clicked (a
// button that plays a sound of its own opts out through UiButton::playsCanvasClick). Called once a scene
// is built.
inline void GiveButtonsClicks(Engine::Scene& scene, PlaySoundEffectDispatcher& click) {
    for (size_t i = 0; i < scene.ObjectCount(); ++i) {
        if (Engine::UiCanvas* canvas = scene.GetObject(i).GetComponent<Engine::UiCanvas>()) {
            canvas->BindClick<&PlaySoundEffectDispatcher::Dispatch>(click);
        }
    }
}

// One template of a pool: how many of it may be active at once (0: no cap) and how many are made ahead.
struct PooledTemplate {
    const Engine::ObjectTemplate* prefab = nullptr;
    int32_t maxItemCount = 0;
    int32_t preload = 0;
};

// A pool of scene objects made from templates, handed out by template name through a prefab manager on
// `object`, which preloads them one frame after the scene starts.
inline Common::PrefabManager& AddPool(Engine::SceneObject& object,
                                      const std::vector<PooledTemplate>& templates) {
    auto& items = object.AddComponent<Common::SelfManagingSwarmItemManager>();
    for (const PooledTemplate& pooled : templates) {
        PrefabItem item;
        item.prefab = pooled.prefab;
        item.maxItemCount = pooled.maxItemCount;
        items.itemPrefabs.push_back(item);
    }
    auto& prefabs = object.AddComponent<Common::PrefabManager>();
    prefabs.itemManager = items;
    for (const PooledTemplate& pooled : templates) {
        prefabs.preloadDataList.emplace_back(pooled.prefab->Name(), pooled.preload);
    }
    return prefabs;
}

} // namespace Game::SceneBuilding
