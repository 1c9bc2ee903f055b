#include "Game/Porridge/PorridgeScene.h"

#include "Game/Shared/SceneBuilding.h"

#include "Common.Components/Comment.h"
#include "Common.Components/HierarchyColor.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/ScreenFitting/HudOrthoAutoScale.h"
#include "Common.Components/ScreenFitting/PixelTransform.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiAnimation.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Content/PorridgeArt.h"
#include "Game/Content/PorridgeSounds.h"
#include "Game/Content/UiArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Porridge/BackgroundMusicHandler.h"
#include "Game/Porridge/BowlLift.h"
#include "Game/Porridge/BowlPreparationHandler.h"
#include "Game/Porridge/BowlReturnGlide.h"
#include "Game/Porridge/BowlView.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/CustomersController.h"
#include "Game/Porridge/DefaultIngredientSourceView.h"
#include "Game/Porridge/HideShowIngredientSourceView.h"
#include "Game/Porridge/IngredientSource.h"
#include "Game/Porridge/IngredientSourceView.h"
#include "Game/Porridge/IngredientSourcesHandler.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Porridge/OrderHandler.h"
#include "Game/Porridge/PorridgeFeedbackBuilding.h"
#include "Game/Porridge/PorridgeHint.h"
#include "Game/Porridge/ScoreHandler.h"
#include "Game/Porridge/ServeHighlight.h"
#include "Game/Porridge/SpriteSwapIngredientSourceView.h"
#include "Game/Porridge/StallScenery.h"
#include "Game/Porridge/StartCountdownHandler.h"
#include "Game/Porridge/TimeHandler.h"
#include "Game/Shared/MusicSettings.h"
#include "Game/Shared/MuteButton.h"
#include "Game/Shared/PlayFeedbackBuilding.h"
#include "Game/Shared/PlayInputBuilding.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/SoundEffectManager.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/ZoomPunch.h"
#include "Swarm/SwarmItem.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace Game {

namespace {

using namespace SceneBuilding;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

const Color TEXT_DARK{0.24f, 0.14f, 0.08f, 1};
const Color TEXT_LIGHT{1, 0.98f, 0.92f, 1};
constexpr float PLAY_DURATION = 120.0f;

// Where things stand, in world units (the camera shows 5.4 x 9.6 units around the origin).
constexpr Vector3 CUSTOMER_START{-3.8f, -0.45f, 0};
constexpr Vector3 CUSTOMER_WAIT{-0.4f, -0.45f, 0};
constexpr Vector3 CUSTOMER_LEAVE{3.8f, -0.45f, 0};
constexpr Vector3 COUNTER_POSITION{0, -0.95f, 0};
constexpr Vector3 BOWL_POSITION{-0.4f, -1.25f, 0};
constexpr Vector3 TRASH_POSITION{1.95f, -1.35f, 0};
constexpr Vector3 ORDER_POSITION{1.35f, 2.05f, 0};
constexpr std::array<Vector3, 7> SOURCE_POSITIONS{{{-1.95f, -2.6f, 0},
                                                   {-0.65f, -2.6f, 0},
                                                   {0.65f, -2.6f, 0},
                                                   {1.95f, -2.6f, 0},
                                                   {-1.3f, -3.85f, 0},
                                                   {0.0f, -3.85f, 0},
                                                   {1.3f, -3.85f, 0}}};

// The customer's box, around its origin at its feet. A bowl serves only when it lies wholly inside, and
// the bowl hangs centred under the finger, so the box is the figure a player sees (1.5 wide, from the
// counter's top to the hair) and the order bubble beside its head, grown by half the bowl's box on
// every side: a release anywhere over the figure or the bubble serves.
constexpr Vector2 BOWL_BOX{1.1f, 0.8f};
constexpr float CUSTOMER_BOX_LEFT = -0.75f - BOWL_BOX.x / 2;
constexpr float CUSTOMER_BOX_RIGHT = 2.65f + BOWL_BOX.x / 2; // the bubble's right edge
constexpr float CUSTOMER_BOX_BOTTOM = 0.1f - BOWL_BOX.y / 2; // the counter's top
constexpr float CUSTOMER_BOX_TOP = 3.25f + BOWL_BOX.y / 2;   // the bubble's top

// Sorting orders, back to front.
enum Order : int32_t {
    BACKGROUND = -100,
    CUSTOMER_GLOW = -21,
    CUSTOMER_BODY = -20,
    CUSTOMER_FACE = -19,
    // The stall's posts stand in front of the street the customers walk along.
    STALL_POST = -15,
    COUNTER = -10,
    SCENERY = -9,
    TRASH = 0,
    SOURCE = 5,
    SOURCE_PIP = 6,
    BUBBLE = 10,
    ORDER_BOWL = 11,
    BOWL_SHADOW = 29,
    BOWL = 30,
};

enum class ViewKind { SpriteSwap, HideShow, Default };
// Every kind of stock view is used: pictures that empty, rows of level pips, and plain tiles.
constexpr std::array<ViewKind, 7> SOURCE_VIEWS{ViewKind::SpriteSwap, ViewKind::SpriteSwap, ViewKind::HideShow,
                                               ViewKind::HideShow,   ViewKind::SpriteSwap, ViewKind::Default,
                                               ViewKind::HideShow};

// The porridge game's buttons: the glossy orange pill with a light caption.
Engine::UiButton& AddButton(Engine::Scene& scene, SceneObject& parent, std::string name, std::string caption,
                            Vector2 position, Vector2 size, Color tint) {
    return SceneBuilding::AddButton(scene, parent, std::move(name), std::move(caption), position, size, tint,
                                    {Content::GetPorridgeArt().button, TEXT_LIGHT, 0.45f, 4.0f});
}

// The icons' art is drawn at 100 pixels a unit: kept on whole reference pixels, its texels meet the
// screen's pixels instead of being smeared across two.
void KeepOnPixelGrid(SceneObject& object, Vector3 world) {
    auto& grid = object.AddComponent<Common::PixelTransform>();
    grid.orthographicSize = MAIN_CAMERA_SIZE;
    grid.targetResolutionHeight = 960;
    grid.x = static_cast<int32_t>(std::lround(world.x / grid.UnitsPerPixel()));
    grid.y = static_cast<int32_t>(std::lround(world.y / grid.UnitsPerPixel()));
}

// Canvas position of a world point (the camera is centred on the origin, 100 canvas units a world unit).
Vector2 CanvasOf(Vector3 world) {
    return {world.x * 100.0f, world.y * 100.0f};
}

// ---- templates and clips, made once and kept for the run ----

struct PorridgeAssets {
    std::array<std::unique_ptr<Engine::ObjectTemplate>, 3> customers;
    Engine::AnimationClipRef transitionIn;
    Engine::AnimationClipRef transitionOut;
};

Engine::AnimationClipRef SlideClip(const char* name, float from, float to, float alphaFrom, float alphaTo) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = name;
    clip->length = 0.45f;
    clip->tracks.push_back({"Panel", &Engine::UiAnimation::AnchoredPositionY, {{0.0f, from}, {0.45f, to}}});
    clip->tracks.push_back({"Shade", &Engine::UiAnimation::Alpha, {{0.0f, alphaFrom}, {0.45f, alphaTo}}});
    return clip;
}

const PorridgeAssets& Assets() {
    static const PorridgeAssets assets = [] {
        PorridgeAssets made;
        const char* names[3] = {"CustomerA", "CustomerB", "CustomerC"};
        for (size_t i = 0; i < made.customers.size(); ++i) {
            made.customers[i] = std::make_unique<Engine::ObjectTemplate>(names[i], [i](SceneObject& root) {
                const auto& look = Content::GetPorridgeArt().customers[i];
                root.AddComponent<SwarmItem>();
                auto& collider = root.AddComponent<Engine::BoxCollider2D>();
                collider.size = {CUSTOMER_BOX_RIGHT - CUSTOMER_BOX_LEFT,
                                 CUSTOMER_BOX_TOP - CUSTOMER_BOX_BOTTOM};
                collider.offset = {(CUSTOMER_BOX_LEFT + CUSTOMER_BOX_RIGHT) / 2,
                                   (CUSTOMER_BOX_BOTTOM + CUSTOMER_BOX_TOP) / 2};
                SceneObject& glow = Engine::CreateObject("Glow");
                glow.GetTransform().SetParent(&root.GetTransform(), false);
                glow.GetTransform().SetLocalPosition({0, 1.15f, 0});
                AddSprite(glow, Content::GetPorridgeArt().customerGlow, CUSTOMER_GLOW);
                glow.SetActive(false);
                AddSprite(root, look.body, CUSTOMER_BODY);
                SceneObject& face = Engine::CreateObject("Face");
                face.GetTransform().SetParent(&root.GetTransform(), false);
                face.GetTransform().SetLocalPosition({0, 1.60f, 0});
                auto& faceRenderer = AddSprite(face, look.sadFace, CUSTOMER_FACE);
                auto& customer = root.AddComponent<Customer>();
                customer.moveSpeed = 1.5f;
                customer.faceView = faceRenderer;
                customer.sadSprite = look.sadFace;
                customer.happySprite = look.happyFace;
                customer.highlight = glow;
            });
        }
        // The end screen drops in from above and leaves the same way; a shade fades the game behind it.
        made.transitionIn = SlideClip(LugawController::TRANSITION_IN_GAME_END, 960.0f, 0.0f, 0.0f, 0.55f);
        made.transitionOut = SlideClip(LugawController::TRANSITION_OUT_GAME_END, 0.0f, 960.0f, 0.55f, 0.0f);
        return made;
    }();
    return assets;
}

BowlView& BuildBowlPicture(Engine::Scene& scene, SceneObject& root, const std::string& layerPrefix,
                           int32_t order) {
    const auto& art = Content::GetPorridgeArt();
    auto& view = root.AddComponent<BowlView>();
    for (size_t i = 0; i < Ingredient::ALL.size(); ++i) {
        SceneObject& layer = Child(scene, root, layerPrefix + std::string(Ingredient::ALL[i].id));
        AddSprite(layer, art.bowlLayers[i], order + static_cast<int32_t>(i));
        layer.SetActive(false);
        view.ingredientViews.push_back(layer);
    }
    return view;
}

} // namespace

void PorridgeScene::Build(Engine::Scene& scene) {
    const auto& art = Content::GetPorridgeArt();
    const auto& sounds = Content::GetPorridgeSounds();
    const auto& assets = Assets();

    // ---- camera and world ----
    auto& camera = AddMainCamera(scene, {0.45f, 0.78f, 0.86f, 1});
    // A correct serving punches the picture in a little.
    auto& punch = camera.Owner().AddComponent<ZoomPunch>();
    punch.orthoCamera = *camera.Owner().GetComponent<OrthographicCamera>();
    punch.trigger = &LugawSignals::CUSTOMER_CORRECTLY_SERVED;
    punch.restSize = MAIN_CAMERA_SIZE;

    AddSprite(scene.CreateObject("Background"), art.background, BACKGROUND);
    SceneObject& counter = scene.CreateObject("Counter");
    counter.GetTransform().SetPosition(COUNTER_POSITION);
    AddSprite(counter, art.counter, COUNTER);
    BuildStallScenery(scene, SCENERY);
    BuildStallPosts(scene, STALL_POST);

    SceneObject& start = scene.CreateObject("CustomerStart");
    start.GetTransform().SetPosition(CUSTOMER_START);
    SceneObject& waitPoint = scene.CreateObject("CustomerWait");
    waitPoint.GetTransform().SetPosition(CUSTOMER_WAIT);
    SceneObject& leave = scene.CreateObject("CustomerLeave");
    leave.GetTransform().SetPosition(CUSTOMER_LEAVE);

    // ---- customers' pool ----
    SceneObject& poolObject = scene.CreateObject("CustomerPool");
    std::vector<PooledTemplate> customerTemplates;
    for (const auto& customerTemplate : assets.customers) {
        customerTemplates.push_back({customerTemplate.get(), 3, 1});
    }
    auto& prefabs = AddPool(poolObject, customerTemplates);

    // ---- trash bin, bowl and order display ----
    SceneObject& trash = scene.CreateObject("TrashBin");
    trash.GetTransform().SetPosition(TRASH_POSITION);
    AddSprite(trash, art.trashBin, TRASH);
    KeepOnPixelGrid(trash, TRASH_POSITION);
    auto& trashCollider = trash.AddComponent<Engine::BoxCollider2D>();
    trashCollider.size = {1.3f, 1.2f};

    // A faint cup on the counter shows where a new bowl starts while the bowl is empty.
    SceneObject& bowlSpot = scene.CreateObject("BowlSpot");
    bowlSpot.GetTransform().SetPosition(BOWL_POSITION);
    AddSprite(bowlSpot, art.bowlLayers[0], BOWL - 1).color = {1, 1, 1, 0.3f};

    SceneObject& bowl = scene.CreateObject("Bowl");
    bowl.GetTransform().SetPosition(BOWL_POSITION);
    auto& bowlCollider = bowl.AddComponent<Engine::BoxCollider2D>();
    bowlCollider.size = BOWL_BOX;
    // The pictures hang under a child of their own, which glides home after a miss.
    SceneObject& bowlPicture = Child(scene, bowl, "BowlPicture");
    BowlView& bowlView = BuildBowlPicture(scene, bowlPicture, "Bowl.", BOWL);
    auto& bowlHandler = bowl.AddComponent<BowlPreparationHandler>();
    bowlHandler.mainCamera = camera;
    bowlHandler.view = bowlView;
    bowlHandler.trashCollider = trashCollider;
    bowl.AddComponent<ServeHighlight>().bowl = bowlHandler;
    auto& glide = bowl.AddComponent<BowlReturnGlide>();
    glide.bowl = bowlHandler;
    glide.picture = bowlPicture;
    AddBowlLift(scene, bowl, bowlPicture, bowlHandler, art.bowlShadow, BOWL_SHADOW);

    SceneObject& orderDisplay = scene.CreateObject("OrderDisplay");
    orderDisplay.GetTransform().SetPosition(ORDER_POSITION);
    AddSprite(orderDisplay, art.orderBubble, BUBBLE);
    SceneObject& orderBowl = Child(scene, orderDisplay, "OrderBowl", {0.05f, 0.12f, 0});
    orderBowl.GetTransform().SetLocalScale({0.8f, 0.8f, 1});
    BowlView& orderView = BuildBowlPicture(scene, orderBowl, "Order.", ORDER_BOWL);
    // The order bubble is read like the HUD: it keeps its place and size through a zoom.
    orderDisplay.AddComponent<Common::HudOrthoAutoScale>().selfCamera = camera;
    orderDisplay.SetActive(false);

    // ---- UI ----
    SceneObject& canvasObject = AddCanvas(scene).Owner();

    // ---- ingredient sources with their refill buttons ----
    std::array<Engine::Weak<IngredientSource>, 7> sources;
    std::vector<Engine::Weak<Engine::BoxCollider2D>> worldColliders{bowlCollider, trashCollider};
    for (size_t i = 0; i < Ingredient::ALL.size(); ++i) {
        const std::string id(Ingredient::ALL[i].id);
        SceneObject& sourceObject = scene.CreateObject("Source." + id);
        sourceObject.GetTransform().SetPosition(SOURCE_POSITIONS[i]);
        auto& tile = AddSprite(sourceObject, art.sourceTiles[i], SOURCE);
        KeepOnPixelGrid(sourceObject, SOURCE_POSITIONS[i]);
        auto& sourceCollider = sourceObject.AddComponent<Engine::BoxCollider2D>();
        sourceCollider.size = {1.1f, 1.1f};
        worldColliders.emplace_back(sourceCollider);

        IngredientSourceView* view = nullptr;
        switch (SOURCE_VIEWS[i]) {
        case ViewKind::SpriteSwap: {
            auto& swap = sourceObject.AddComponent<SpriteSwapIngredientSourceView>();
            tile.sprite = art.sourceLevels[i][3];
            swap.spriteRenderer = tile;
            swap.levelSprites.assign(art.sourceLevels[i].begin(), art.sourceLevels[i].end());
            view = &swap;
            break;
        }
        case ViewKind::HideShow: {
            auto& pips = sourceObject.AddComponent<HideShowIngredientSourceView>();
            for (int level = 0; level < 3; ++level) {
                SceneObject& pip = Child(scene, sourceObject, "Level" + std::to_string(level + 1),
                                         {-0.42f + 0.2f * static_cast<float>(level), 0.42f, 0});
                AddSprite(pip, art.stockPip, SOURCE_PIP);
                pips.levelViews.push_back(pip);
            }
            view = &pips;
            break;
        }
        case ViewKind::Default:
            view = &sourceObject.AddComponent<DefaultIngredientSourceView>();
            break;
        }

        SceneObject& refill = UiElement(scene, canvasObject, "Refill." + id,
                                        CanvasOf(SOURCE_POSITIONS[i]) + Vector2{0, -38}, {84, 38});
        AddImage(refill, art.refillBadge);
        auto& source = sourceObject.AddComponent<IngredientSource>();
        source.ingredientId = id;
        source.max = 9;
        source.view = *view;
        source.refillButton = refill;
        refill.AddComponent<Engine::UiButton>().Bind<&IngredientSource::Refill>(source);
        sources[i] = source;
        AddSourceStockBadge(scene, canvasObject, source, tile, refill,
                            CanvasOf(SOURCE_POSITIONS[i]) + Vector2{40, 42});
    }

    // ---- HUD ----
    SceneObject& hud = UiElement(scene, canvasObject, "Hud", {0, 0}, {540, 960});
    // Plates behind the HUD keep it readable over the stall's awning.
    SceneObject& scorePlate = UiElement(scene, hud, "ScorePlate", {12, -10}, {150, 112}, {0, 1}, {0, 1});
    AddImage(scorePlate, art.white, {1, 0.97f, 0.9f, 0.88f}).raycastTarget = false;
    SceneObject& timePlate = UiElement(scene, hud, "TimePlate", {-12, -10}, {290, 78}, {1, 1}, {1, 1});
    AddImage(timePlate, art.white, {1, 0.97f, 0.9f, 0.88f}).raycastTarget = false;
    SceneObject& timeCaption = UiElement(scene, hud, "TimeCaption", {-24, -14}, {250, 30}, {1, 1}, {1, 1});
    AddText(timeCaption, "Time", 24, TEXT_DARK).alignment = Engine::UiText::Alignment::Left;
    SceneObject& scoreCaption = UiElement(scene, hud, "ScoreCaption", {24, -18}, {200, 36}, {0, 1}, {0, 1});
    AddText(scoreCaption, "Served", 26, TEXT_DARK).alignment = Engine::UiText::Alignment::Left;
    SceneObject& scoreObject = UiElement(scene, hud, "ScoreLabel", {24, -50}, {200, 64}, {0, 1}, {0, 1});
    auto& scoreLabel = AddText(scoreObject, "0", 56, TEXT_DARK);
    scoreLabel.alignment = Engine::UiText::Alignment::Left;
    SceneObject& barObject = UiElement(scene, hud, "TimeBar", {-24, -48}, {250, 26}, {1, 1}, {1, 1});
    auto& timeBar = barObject.AddComponent<Engine::UiSlider>();
    timeBar.backgroundColor = {0.85f, 0.78f, 0.66f, 1};
    timeBar.fillColor = {0.93f, 0.45f, 0.25f, 1};
    // The countdown stands on a plate of its own, so that it reads as over everything of the play.
    SceneObject& countdownObject = UiElement(scene, hud, "CountdownLabel", {0, 120}, {200, 200});
    AddImage(countdownObject, art.countdownPlate).raycastTarget = false;
    auto& countdownLabel = AddText(countdownObject, "3", 100, {1, 0.96f, 0.85f, 1});
    countdownObject.SetActive(false);

    // ---- title screen ----
    SceneObject& title = UiElement(scene, canvasObject, "TitleScreen", {0, 0}, {540, 960});
    AddImage(title, art.white, {0.99f, 0.93f, 0.78f, 0.94f});
    SceneObject& logo = UiElement(scene, title, "Logo", {0, 190}, {400, 200});
    AddImage(logo, art.logo);
    AddText(UiElement(scene, title, "Title", {0, 40}, {500, 90}), "Lugaw Stall", 64, TEXT_DARK);
    AddText(UiElement(scene, title, "Hint", {0, -40}, {480, 60}), "Fill the bowl, serve the order!", 28,
            TEXT_DARK, false);
    auto& startButton =
        AddButton(scene, title, "StartButton", "Start", {0, -170}, {260, 90}, {0.93f, 0.45f, 0.25f, 1});

    // ---- end screen ----
    SceneObject& endScreen = UiElement(scene, canvasObject, "EndScreen", {0, 0}, {540, 960});
    SceneObject& shade = UiElement(scene, endScreen, "Shade", {0, 0}, {540, 960});
    AddImage(shade, art.white, {0.1f, 0.05f, 0.02f, 0.0f}).raycastTarget = false;
    // The panel holds the score, the name entry and the game's high-score board.
    SceneObject& panel = UiElement(scene, endScreen, "Panel", {0, 960}, {500, 900});
    AddImage(panel, art.panel);
    AddText(UiElement(scene, panel, "Heading", {0, 395}, {400, 60}), "Time's up!", 48, TEXT_DARK);
    AddText(UiElement(scene, panel, "ServedCaption", {0, 345}, {400, 34}), "Bowls served", 28, TEXT_DARK,
            false);
    auto& endScoreLabel = AddText(UiElement(scene, panel, "EndScoreLabel", {0, 285}, {300, 80}), "0", 72,
                                  {0.85f, 0.35f, 0.15f, 1});
    const PauseMenuLook pauseLook{art.white,
                                  art.panel,
                                  {art.button, TEXT_LIGHT, 0.4f, 4.0f},
                                  TEXT_DARK,
                                  {0.1f, 0.05f, 0.02f, 1},
                                  {0.3f, 0.62f, 0.35f, 1},
                                  {0.93f, 0.45f, 0.25f, 1},
                                  {0.93f, 0.45f, 0.25f, 1}};
    ScoreBoard& board = ScoreBoardBuilding::AddBoard(scene, panel, "EndScoreBoard", {0, 170}, "Porridge");
    board.openAtStart = true;
    ScoreSubmitter& submitter = ScoreBoardBuilding::AddNameEntry(
        scene, panel, {0, 210}, board, "Porridge", [] { return LugawQueries::GET_SCORE.Execute(); },
        {Content::GetPorridgeArt().button, TEXT_LIGHT, 0.45f, 4.0f}, {0.93f, 0.45f, 0.25f, 1});
    // The board's name field also keeps the input processors still while the player types.
    NameEntry& nameEntry = AddNameEntry(scene, *submitter.nameField.Get(), {184, 40}, TEXT_DARK);
    auto& playAgainButton = AddButton(scene, panel, "PlayAgainButton", "Play again", {0, -330}, {300, 84},
                                      {0.3f, 0.62f, 0.35f, 1});
    auto& endAnimation = endScreen.AddComponent<Engine::Animation>();
    endAnimation.AddClip(assets.transitionIn);
    endAnimation.AddClip(assets.transitionOut);

    // ---- sound ----
    SceneObject& soundObject = scene.CreateObject("SoundEffects");
    soundObject.AddComponent<Engine::AudioSource>();
    auto& soundManager = soundObject.AddComponent<SoundEffectManager>();
    soundManager.soundEffects = {
        {std::string(SoundEffectsIds::VALID), sounds.valid, 0.8f},
        {std::string(SoundEffectsIds::INVALID), sounds.invalid, 0.8f},
        {std::string(SoundEffectsIds::REFILL), sounds.refill, 0.9f},
        {std::string(SoundEffectsIds::CORRECT_BOWL), sounds.correctBowl, 1.0f},
        {std::string(SoundEffectsIds::WRONG_BOWL), sounds.wrongBowl, 1.0f},
        {std::string(SoundEffectsIds::DISCARD), sounds.discard, 0.9f},
        {std::string(BowlLift::LIFT_SOUND), sounds.bowlLift, 1.0f},
        {std::string(BowlReturnGlide::RETURN_SOUND), sounds.bowlReturn, 1.0f},
        {std::string(PauseMenu::OPEN_SOUND), sounds.refill, 0.7f},
        {std::string(SoundEffectsIds::EMPTY), sounds.empty, 0.9f},
    };
    AppendPlayCueSounds(soundManager.soundEffects);
    // The mute button, on a canvas of its own above the game's screens so that it can be reached from
    // the title, the play and the end screen alike.
    SceneObject& muteCanvas = scene.CreateObject("MuteCanvas");
    muteCanvas.AddComponent<Engine::UiCanvas>().sortOrder = 5;
    AddRect(muteCanvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {540, 960});
    // Under the time plate at the right, clear of the pause button between the plates.
    AddMuteButton(scene, muteCanvas, {-14, -96}, {1.0f, 1.0f},
                  {Content::GetUiArt().soundOn, Content::GetUiArt().soundOff, Content::GetUiSounds().click},
                  *soundObject.GetComponent<Engine::AudioSource>());
    SceneObject& musicObject = scene.CreateObject("Music");
    auto& musicSource = musicObject.AddComponent<Engine::AudioSource>();
    musicSource.loop = true;
    musicSource.volume = MUSIC_VOLUME;
    musicSource.crossFadeSeconds = MUSIC_CROSS_FADE_SECONDS;
    auto& music = musicObject.AddComponent<BackgroundMusicHandler>();
    music.mainGameClip = sounds.mainGameMusic;
    music.introOrEndClip = sounds.introOrEndMusic;
    // The title screen has the calm tune until the first play starts.
    musicSource.clip = sounds.introOrEndMusic;
    musicSource.playOnStart = true;

    // ---- the game's flow ----
    SceneObject& game = scene.CreateObject("Game");
    game.AddComponent<Common::Comment>().SetText(
        "The flow of a porridge play: title, countdown, play timer, score and the end screen with its "
        "high-score board. Customers come from the pool on CustomerPool.");
    game.AddComponent<Common::HierarchyColor>().color = {0.93f, 0.45f, 0.25f, 1};
    auto& controller = game.AddComponent<LugawController>();
    controller.titleScreenRoot = title;
    controller.gameEndScreenAnimation = endAnimation;
    controller.gameEndScreenScoreLabel = endScoreLabel;
    startButton.Bind<&LugawController::StartGame>(controller);
    playAgainButton.Bind<&LugawController::PlayAgain>(controller);
    playAgainButton.Bind<&ScoreSubmitter::Rearm>(submitter);

    game.AddComponent<StartCountdownHandler>().countdownLabel = countdownLabel;
    auto& timeHandler = game.AddComponent<TimeHandler>();
    timeHandler.timeBar = timeBar;
    timeHandler.duration = PLAY_DURATION;
    game.AddComponent<ScoreHandler>().scoreLabel = scoreLabel;
    auto& sourcesHandler = game.AddComponent<IngredientSourcesHandler>();
    sourcesHandler.sources.assign(sources.begin(), sources.end());

    auto& customers = game.AddComponent<CustomersController>();
    customers.pool = prefabs;
    customers.startTransform = start;
    customers.waitTransform = waitPoint;
    customers.moveOutTransform = leave;
    for (const auto& customerTemplate : assets.customers) {
        customers.customerPrefabs.push_back(customerTemplate->Name());
    }
    auto& scores = *game.GetComponent<ScoreHandler>();
    nameEntry.score = Common::Delegate<int32_t()>::Bind<&ScoreHandler::Score>(&scores);

    // ---- input: the world, the HUD and the pause menu as layers ----
    PlayInput input = BuildPlayInput(scene, hud, title, pauseLook, {-70, -44}, worldColliders);
    input.pause->hasPlayEnded = Common::Delegate<bool()>::Bind<&LugawController::GameEnded>(&controller);
    input.world->onInputRemoved =
        Common::Delegate<void()>::Bind<&BowlPreparationHandler::CancelDrag>(&bowlHandler);
    BuildPorridgeHint(scene, title);

    auto& orders = game.AddComponent<OrderHandler>();
    orders.viewRoot = orderDisplay;
    orders.bowlView = orderView;

    AddServeBurst(scene, CUSTOMER_WAIT + Vector3{0, 1.9f, 0}, BOWL + 20);
    AddPlayFeedback(scene, game, scoreLabel, countdownLabel, timeBar, timeHandler.duration,
                    *soundObject.GetComponent<Engine::AudioSource>());
}

} // namespace Game
