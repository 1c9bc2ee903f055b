#include "Game/Shared/PlayInputBuilding.h"

#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputLayerElement.h"
#include "Common.Components/Input/InputLayerManager.h"
#include "Common.Components/Input/InputLayerStack.h"
#include "Common.Components/Input/InputProcessor.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiInputField.h"
#include "Game/Shared/Palette.h"
#include "Game/Shared/PlayScreenKit.h"
#include "Game/Shared/SettingsPanel.h"

#include <string>

namespace Game::SceneBuilding {

namespace {

constexpr const char* GAME_CAMERA = "Main Camera";
constexpr const char* HUD_LAYER = "HudLayer";
constexpr Engine::Vector2 PAUSE_BUTTON_SIZE{72, 72};
// The HUD's touch areas stand between the game camera (z = -10) and the world (z = 0), so that a ray
// meets them, and away from the world's plane, so that nothing placed in the world counts them.
constexpr float HUD_AREA_DEPTH = -5.0f;
namespace Layout = Engine::ReferenceLayout;

// The pause menu's panel and what stands on it, from the panel's centre.
struct PauseMenuLayout {
    PlayScreenKit::Box panel;
    PlayScreenKit::Box heading;
    PlayScreenKit::Box resume;
    PlayScreenKit::Box settings;
    PlayScreenKit::Box quit;
};
constexpr PauseMenuLayout PAUSE_MENU{
    .panel = {{0, 20}, {420, 420}},
    .heading = {{0, 140}, {380, 80}},
    .resume = {{0, 45}, {300, 84}},
    .settings = {{0, -52}, {300, 72}},
    .quit = {{0, -142}, {300, 72}},
};
// The settings panel stands over the pause menu and the mute button.
constexpr int32_t SETTINGS_SORT_ORDER = 8;

Common::InputLayerElement& AddElement(Engine::SceneObject& layerObject, Common::InputLayer& layer) {
    auto& element = layerObject.AddComponent<Common::InputLayerElement>();
    element.referenceCameraName = GAME_CAMERA;
    layer.AddElement(element);
    return element;
}

PauseMenu& BuildPauseMenu(Engine::Scene& scene, Engine::SceneObject& titleScreen, const PauseMenuLook& look) {
    // A canvas of its own, drawn over the game's, so that the menu is above everything of the play.
    Engine::SceneObject& canvas = UiRoot(scene, "PauseCanvas", Layout::SIZE);
    canvas.AddComponent<Engine::UiCanvas>().sortOrder = 5;
    Engine::SceneObject& menu =
        UiElement(scene, canvas, std::string(PauseMenu::LAYER_NAME), {0, 0}, Layout::SIZE);
    // The shade takes every press that misses the panel's buttons, and dims the bars beside the picture
    // too. A plain fill: no picture to stretch.
    auto& shade = AddImage(menu, {}, look.shadeColor);
    shade.coversScreen = true;
    auto& layer = menu.AddComponent<Common::InputLayer>();
    layer.modal = true;

    Engine::SceneObject& panel =
        UiElement(scene, menu, "PausePanel", PAUSE_MENU.panel.position, PAUSE_MENU.panel.size);
    AddImage(panel, look.panel);
    AddText(UiElement(scene, panel, "PauseHeading", PAUSE_MENU.heading.position, PAUSE_MENU.heading.size),
            "Paused", 60, look.textColor);
    auto& resume = AddButton(scene, panel, "ResumeButton", "Resume", PAUSE_MENU.resume.position,
                             PAUSE_MENU.resume.size, look.resumeTint, look.buttons);
    resume.isDefault = true;
    auto& quit = AddButton(scene, panel, "QuitButton", "Quit to menu", PAUSE_MENU.quit.position,
                           PAUSE_MENU.quit.size, look.quitTint, look.buttons);

    auto& pause = scene.CreateObject("PauseControl").AddComponent<PauseMenu>();
    pause.menuRoot = menu;
    pause.panel = *panel.GetComponent<Engine::UiRect>();
    pause.shade = shade;
    pause.titleScreen = titleScreen;
    resume.Bind<&PauseMenu::Resume>(pause);
    quit.Bind<&PauseMenu::Quit>(pause);
    SettingsPanel& settings =
        AddSettingsPanel(scene, SETTINGS_SORT_ORDER,
                         {look.white, look.panel, look.buttons, look.textColor, look.shadeColor,
                          look.resumeTint, Palette::WithAlpha(look.textColor, 0.25f)});
    AddSettingsButton(scene, panel, PAUSE_MENU.settings.position, PAUSE_MENU.settings.size, look.pauseTint,
                      look.buttons, settings);
    return pause;
}

} // namespace

PlayInput BuildPlayInput(Engine::Scene& scene, Engine::SceneObject& hud, Engine::SceneObject& titleScreen,
                         const PauseMenuLook& look, Engine::Vector2 pauseButtonPosition,
                         const std::vector<Engine::Weak<Engine::BoxCollider2D>>& worldColliders) {
    PlayInput made;

    // ---- the world ----
    Engine::SceneObject& gameLayerObject = scene.CreateObject(std::string(WorldInput::LAYER_NAME));
    auto& gameLayer = gameLayerObject.AddComponent<Common::InputLayer>();
    auto& gameElement = AddElement(gameLayerObject, gameLayer);
    gameElement.touchColliders2d = worldColliders;
    auto& processor = gameLayerObject.AddComponent<Common::InputProcessor>();
    processor.inputLayerNameList = {std::string(WorldInput::LAYER_NAME)};
    processor.referenceCameraName = GAME_CAMERA;

    // ---- the HUD: its pause button ----
    Engine::SceneObject& pauseObject =
        UiElement(scene, hud, "PauseButton", pauseButtonPosition, PAUSE_BUTTON_SIZE, {0.5f, 1}, {0.5f, 0.5f});
    AddImage(pauseObject, look.buttons.sprite, look.pauseTint);
    auto& pauseButton = pauseObject.AddComponent<Engine::UiButton>();
    pauseButton.playsCanvasClick = false; // the menu's opening sound answers it
    // Two bars: the usual sign of a pause.
    for (float x : {-11.0f, 11.0f}) {
        Engine::SceneObject& bar = UiElement(scene, pauseObject, "Bar", {x, 2}, {12, 34});
        AddImage(bar, look.white, look.buttons.captionColor).raycastTarget = false;
    }
    Engine::SceneObject& hudLayerObject = scene.CreateObject(HUD_LAYER);
    auto& hudLayer = hudLayerObject.AddComponent<Common::InputLayer>();
    auto& hudElement = AddElement(hudLayerObject, hudLayer);
    Engine::SceneObject& pauseArea = Child(
        scene, hudLayerObject, "PauseButtonArea",
        Layout::WorldOfCanvas(Layout::CanvasOfAnchored({0.5f, 1}, pauseButtonPosition), HUD_AREA_DEPTH));
    auto& area = pauseArea.AddComponent<Engine::BoxCollider3D>();
    area.size = {Layout::WorldLength(PAUSE_BUTTON_SIZE.x), Layout::WorldLength(PAUSE_BUTTON_SIZE.y), 0.1f};
    hudElement.touchColliders.emplace_back(area);

    // ---- the stack: the HUD over the world; the pause menu goes over both when it opens ----
    PauseMenu& pause = BuildPauseMenu(scene, titleScreen, look);
    pauseButton.Bind<&PauseMenu::Open>(pause);
    pause.pauseButton = pauseObject;
    pause.pauseButtonArea = pauseArea;
    Engine::SceneObject& stackObject = scene.CreateObject("InputLayers");
    auto& stack = stackObject.AddComponent<Common::InputLayerStack>();
    stack.initialLayers = {hudLayer, gameLayer};
    auto& manager = stackObject.AddComponent<Common::InputLayerManager>();
    manager.layerStack = stack;

    auto& world = gameLayerObject.AddComponent<WorldInput>();
    world.layer = gameLayer;
    world.element = gameElement;
    world.layerManager = manager;
    made.world = &world;
    made.pause = &pause;
    return made;
}

NameEntry& AddNameField(Engine::Scene& scene, Engine::SceneObject& parent, Engine::Vector2 position,
                        Engine::Vector2 size, const PauseMenuLook& look) {
    Engine::SceneObject& field = UiElement(scene, parent, "NameField", position, size);
    AddImage(field, look.white, {1, 1, 1, 0.9f});
    AddText(field, "", size.y * 0.6f, look.textColor, false);
    return AddNameEntry(scene, field.AddComponent<Engine::UiInputField>(), size, look.textColor);
}

NameEntry& AddNameEntry(Engine::Scene& scene, Engine::UiInputField& input, Engine::Vector2 size,
                        Engine::Color textColor) {
    Engine::SceneObject& field = input.Owner();
    Engine::SceneObject& hint = UiElement(scene, field, "NameHint", {0, 0}, size);
    AddText(hint, "Tap to type your name", size.y * 0.45f, {textColor.r, textColor.g, textColor.b, 0.45f},
            false);
    auto& entry = field.AddComponent<NameEntry>();
    entry.field = input;
    entry.hint = hint;
    return entry;
}

} // namespace Game::SceneBuilding
