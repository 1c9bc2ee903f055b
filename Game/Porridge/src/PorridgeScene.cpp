/*
 * Builds the whole porridge scene in code: the stall and its customers, the bowl, the ingredient
 * sources, the screens, the sound and the components that run a play. Each builder does one part
 * and leaves in Parts what a later one needs, so the order of calls in Build matters. The customer
 * templates and the end screen's clips are made once in Assets and shared by later builds.
 * Positions, sizes and sorting orders come from PorridgeLayout, and art and sounds from Content.
 */
#include "Game/Porridge/PorridgeScene.h"

#include "Game/Shared/PlayScreenKit.h"
#include "Game/Shared/SceneBuilding.h"
#include "PorridgeLayout.h"

#include "Common.Components/Comment.h"
#include "Common.Components/HierarchyColor.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/ScreenFitting/HudOrthoAutoScale.h"
#include "Common.Components/ScreenFitting/PixelTransform.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/ReferenceLayout.h"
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
#include "Game/Porridge/WrongServeReaction.h"
#include "Game/Shared/MusicSettings.h"
#include "Game/Shared/MuteButton.h"
#include "Game/Shared/Palette.h"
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
using Engine::SceneObject;
namespace Layout = Engine::ReferenceLayout;
using namespace PorridgeLayout;

// Goes to the TimeHandler, and from there to the play feedback, so the clock and the feedback work
// with one length.
constexpr float PLAY_DURATION = 120.0f;

constexpr const char* FLOW_COMMENT =
    "The flow of a porridge play: title, countdown, play timer, score and the end screen with its "
    "high-score board. Customers come from the pool on CustomerPool.";

// The icons' art is drawn at 100 pixels a unit: kept on whole reference pixels, its texels meet the
// screen's pixels instead of being smeared across two.
void KeepOnPixelGrid(SceneObject& object, Vector3 world) {
    // The camera size and the height are set first because the size of a pixel follows from them.
    // Rounding matters here: at 0.01 units a pixel, -1.35 has to give -135, while a plain cast
    // could cut a quotient just short of that to -134.
    auto& grid = object.AddComponent<Common::PixelTransform>();
    grid.orthographicSize = MAIN_CAMERA_SIZE;
    grid.targetResolutionHeight = Layout::HEIGHT;
    grid.x = static_cast<int32_t>(std::lround(world.x / grid.UnitsPerPixel()));
    grid.y = static_cast<int32_t>(std::lround(world.y / grid.UnitsPerPixel()));
}

SceneObject& Placed(Engine::Scene& scene, std::string name, Vector3 position) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    return object;
}

// ---- templates and clips, made once and kept for the run ----

struct PorridgeAssets {
    // Owned here for the whole run. Pools receive bare pointers to these templates, so the
    // templates must outlive every scene built from them.
    std::array<std::unique_ptr<Engine::ObjectTemplate>, 3> customers;
    PlayScreenKit::EndSlide endSlide;
};

// A customer: its box, a glow that shows where a bowl would serve, its body and its face.
void BuildCustomer(SceneObject& root, size_t look) {
    const auto& art = Content::GetPorridgeArt();
    root.AddComponent<SwarmItem>();
    auto& collider = root.AddComponent<Engine::BoxCollider2D>();
    // The layout gives the box by its edges and the collider wants a size and a centre. The edges
    // -1.3 and 3.2 give a width of 4.5 and a centre of 0.95; -0.3 and 3.65 give a height of 3.95
    // and a centre of 1.675. The box therefore reaches further to the right, over the order
    // bubble.
    collider.size = {CUSTOMER_BOX_RIGHT - CUSTOMER_BOX_LEFT, CUSTOMER_BOX_TOP - CUSTOMER_BOX_BOTTOM};
    collider.offset = {(CUSTOMER_BOX_LEFT + CUSTOMER_BOX_RIGHT) / 2,
                       (CUSTOMER_BOX_BOTTOM + CUSTOMER_BOX_TOP) / 2};
    SceneObject& glow = Engine::CreateObject("Glow");
    glow.GetTransform().SetParent(&root.GetTransform(), false);
    glow.GetTransform().SetLocalPosition(CUSTOMER_GLOW_OFFSET);
    AddSprite(glow, art.customerGlow, CUSTOMER_GLOW);
    // Starts hidden; the customer gets it below as its highlight.
    glow.SetActive(false);
    // The body and face stand on a figure of their own, which a wrong bowl shakes while the customer walks.
    SceneObject& figure = Engine::CreateObject("Figure");
    figure.GetTransform().SetParent(&root.GetTransform(), false);
    AddSprite(figure, art.customers[look].body, CUSTOMER_BODY);
    SceneObject& face = Engine::CreateObject("Face");
    // The face hangs under the figure, so it shakes with the body when a wrong bowl is given.
    face.GetTransform().SetParent(&figure.GetTransform(), false);
    face.GetTransform().SetLocalPosition(CUSTOMER_FACE_OFFSET);
    auto& faceRenderer = AddSprite(face, art.customers[look].sadFace, CUSTOMER_FACE);
    auto& customer = root.AddComponent<Customer>();
    customer.moveSpeed = CUSTOMER_SPEED;
    customer.faceView = faceRenderer;
    customer.sadSprite = art.customers[look].sadFace;
    customer.happySprite = art.customers[look].happyFace;
    customer.highlight = glow;
    SceneObject& mark = Engine::CreateObject("WrongMark");
    // The mark hangs under the root and not under the figure, so it stays still while the figure
    // shakes.
    mark.GetTransform().SetParent(&root.GetTransform(), false);
    mark.GetTransform().SetLocalPosition(WRONG_MARK_OFFSET);
    auto& reaction = root.AddComponent<WrongServeReaction>();
    reaction.figure = figure;
    reaction.mark = AddSprite(mark, art.wrongMark, WRONG_MARK);
    customer.wrongReaction = reaction;
}

// Made on the first call and returned unchanged by later ones. BuildCustomerPool and BuildFlow
// both read the customer list from here, which keeps the names the controller asks for equal to
// the names of the pooled templates.
const PorridgeAssets& Assets() {
    static const PorridgeAssets assets = [] {
        PorridgeAssets made;
        const char* names[3] = {"CustomerA", "CustomerB", "CustomerC"};
        for (size_t i = 0; i < made.customers.size(); ++i) {
            // The index is captured by value because the template keeps the function and may run
            // it after this loop has ended.
            made.customers[i] = std::make_unique<Engine::ObjectTemplate>(
                names[i], [i](SceneObject& root) { BuildCustomer(root, i); });
        }
        // The end screen drops in from above and leaves the same way; a shade fades the game behind it.
        made.endSlide =
            PlayScreenKit::MakeEndSlide(LugawController::TRANSITION_IN_GAME_END,
                                        LugawController::TRANSITION_OUT_GAME_END, END_SCREEN, false);
        return made;
    }();
    return assets;
}

// Adds one hidden layer per ingredient, in the order of Ingredient::ALL, and the view keeps them
// in that order. The bowl being filled and the bowl in the order bubble are both built here and
// differ in name prefix and sorting order.
BowlView& BuildBowlPicture(Engine::Scene& scene, SceneObject& root, const std::string& layerPrefix,
                           int32_t order) {
    const auto& art = Content::GetPorridgeArt();
    auto& view = root.AddComponent<BowlView>();
    for (size_t i = 0; i < Ingredient::ALL.size(); ++i) {
        SceneObject& layer = Child(scene, root, layerPrefix + std::string(Ingredient::ALL[i].id));
        // Each layer is drawn one step in front of the one before. With seven ingredients the
        // player's bowl takes orders 30 to 36 and the order's bowl 11 to 17, so a dragged bowl
        // passes in front of the bubble.
        AddSprite(layer, art.bowlLayers[i], order + static_cast<int32_t>(i));
        layer.SetActive(false);
        view.ingredientViews.push_back(layer);
    }
    return view;
}

// ---- the builders, in the order the scene is built ----

// What one builder makes and a later one wires up.
struct Parts {
    Engine::Camera* camera = nullptr;
    SceneObject* customerStart = nullptr;
    SceneObject* customerWait = nullptr;
    SceneObject* customerLeave = nullptr;
    Common::PrefabManager* customerPool = nullptr;
    Engine::BoxCollider2D* trashCollider = nullptr;
    BowlPreparationHandler* bowl = nullptr;
    SceneObject* orderDisplay = nullptr;
    BowlView* orderView = nullptr;
    SceneObject* canvas = nullptr;
    // Filled by ingredient index and later copied whole into the IngredientSourcesHandler.
    std::array<Engine::Weak<IngredientSource>, 7> sources;
    // The colliders the input layer of the world works with: BuildBowl sets the list to the bowl
    // and the trash bin, and each source then adds its own.
    std::vector<Engine::Weak<Engine::BoxCollider2D>> worldColliders;
    PlayScreenKit::Hud hud;
    SceneObject* title = nullptr;
    Engine::UiButton* startButton = nullptr;
    PlayScreenKit::EndScreen end;
    Engine::AudioSource* effects = nullptr;
    SceneObject* game = nullptr;
    LugawController* controller = nullptr;
    TimeHandler* time = nullptr;
};

// The street, the stall and the points customers walk between.
void BuildStall(Engine::Scene& scene, Parts& parts) {
    const auto& art = Content::GetPorridgeArt();
    // A correct serving punches the picture in a little.
    parts.camera = &PlayScreenKit::AddGameCamera(scene, Palette::STALL_SKY,
                                                 LugawSignals::CUSTOMER_CORRECTLY_SERVED, *art.background);
    AddSprite(scene.CreateObject("Background"), art.background, BACKGROUND);
    AddSprite(Placed(scene, "Counter", COUNTER_POSITION), art.counter, COUNTER);
    BuildStallScenery(scene, SCENERY);
    BuildStallPosts(scene, STALL_POST);
    // Three empty objects that serve as positions only: customers appear left of the view at x
    // -3.8, wait at -0.4 and leave to the right at 3.8. The view ends at 2.7 on either side.
    parts.customerStart = &Placed(scene, "CustomerStart", CUSTOMER_START);
    parts.customerWait = &Placed(scene, "CustomerWait", CUSTOMER_WAIT);
    parts.customerLeave = &Placed(scene, "CustomerLeave", CUSTOMER_LEAVE);
}

void BuildCustomerPool(Engine::Scene& scene, Parts& parts) {
    std::vector<PooledTemplate> customerTemplates;
    for (const auto& customerTemplate : Assets().customers) {
        // Hands over a bare pointer; the template stays owned by Assets.
        customerTemplates.push_back({customerTemplate.get(), 3, 1});
    }
    parts.customerPool = &AddPool(scene.CreateObject("CustomerPool"), customerTemplates);
}

void BuildTrashBin(Engine::Scene& scene, Parts& parts) {
    SceneObject& trash = Placed(scene, "TrashBin", TRASH_POSITION);
    AddSprite(trash, Content::GetPorridgeArt().trashBin, TRASH);
    KeepOnPixelGrid(trash, TRASH_POSITION);
    // Kept for BuildBowl, which gives it to the bowl's handler, so the bin has to be built before
    // the bowl.
    parts.trashCollider = &trash.AddComponent<Engine::BoxCollider2D>();
    parts.trashCollider->size = TRASH_BOX;
}

// The bowl the player fills and drags, on its spot on the counter.
void BuildBowl(Engine::Scene& scene, Parts& parts) {
    const auto& art = Content::GetPorridgeArt();
    // A faint cup on the counter shows where a new bowl starts while the bowl is empty.
    AddSprite(Placed(scene, "BowlSpot", BOWL_POSITION), art.bowlLayers[0], BOWL - 1).color = {1, 1, 1, 0.3f};
    SceneObject& bowl = Placed(scene, "Bowl", BOWL_POSITION);
    auto& bowlCollider = bowl.AddComponent<Engine::BoxCollider2D>();
    bowlCollider.size = BOWL_BOX;
    // The pictures hang under a child of their own, which glides home after a miss.
    SceneObject& bowlPicture = Child(scene, bowl, "BowlPicture");
    BowlView& bowlView = BuildBowlPicture(scene, bowlPicture, "Bowl.", BOWL);
    auto& handler = bowl.AddComponent<BowlPreparationHandler>();
    // Needs the camera from BuildStall and the bin from BuildTrashBin.
    handler.mainCamera = *parts.camera;
    handler.view = bowlView;
    handler.trashCollider = *parts.trashCollider;
    bowl.AddComponent<ServeHighlight>().bowl = handler;
    auto& glide = bowl.AddComponent<BowlReturnGlide>();
    glide.bowl = handler;
    // Only the picture glides; the bowl object with its collider is a separate parent.
    glide.picture = bowlPicture;
    AddBowlLift(scene, bowl, bowlPicture, handler, art.bowlShadow, BOWL_SHADOW);
    parts.bowl = &handler;
    // This assigns the list and does not add to it, so it has to run before BuildSources: the
    // other way round, the sources' colliders would be lost.
    parts.worldColliders = {bowlCollider, *parts.trashCollider};
}

// The bubble beside the customer's head that shows the order.
void BuildOrderDisplay(Engine::Scene& scene, Parts& parts) {
    SceneObject& orderDisplay = Placed(scene, "OrderDisplay", ORDER_POSITION);
    AddSprite(orderDisplay, Content::GetPorridgeArt().orderBubble, BUBBLE);
    SceneObject& orderBowl = Child(scene, orderDisplay, "OrderBowl", ORDER_BOWL_OFFSET);
    orderBowl.GetTransform().SetLocalScale({ORDER_BOWL_SCALE, ORDER_BOWL_SCALE, 1});
    parts.orderView = &BuildBowlPicture(scene, orderBowl, "Order.", ORDER_BOWL);
    // The order bubble is read like the HUD: it keeps its place and size through a zoom.
    orderDisplay.AddComponent<Common::HudOrthoAutoScale>().selfCamera = *parts.camera;
    // Hidden until OrderHandler shows it for a customer's order.
    orderDisplay.SetActive(false);
    parts.orderDisplay = &orderDisplay;
}

// How a source shows its stock: a picture that empties, a row of level pips, or the plain tile.
IngredientSourceView& AddSourceView(Engine::Scene& scene, SceneObject& sourceObject,
                                    Engine::SpriteRenderer& tile, size_t i) {
    const auto& art = Content::GetPorridgeArt();
    switch (SOURCE_VIEWS[i]) {
    case ViewKind::SpriteSwap: {
        auto& swap = sourceObject.AddComponent<SpriteSwapIngredientSourceView>();
        // Replaces the plain tile set by BuildSource with the picture at index 3, so the tile
        // looks stocked before the first UpdateDisplay.
        tile.sprite = art.sourceLevels[i][3];
        swap.spriteRenderer = tile;
        swap.levelSprites.assign(art.sourceLevels[i].begin(), art.sourceLevels[i].end());
        return swap;
    }
    case ViewKind::HideShow: {
        auto& pips = sourceObject.AddComponent<HideShowIngredientSourceView>();
        for (int level = 0; level < 3; ++level) {
            // Pips run to the right from FIRST_PIP in steps of 0.2, at x -0.42, -0.22 and -0.02
            // from the tile's centre. They are added from the lowest level up, because the view
            // switches on the first ones in the list.
            SceneObject& pip = Child(scene, sourceObject, "Level" + std::to_string(level + 1),
                                     FIRST_PIP + Vector3{PIP_STEP * static_cast<float>(level), 0, 0});
            AddSprite(pip, art.stockPip, SOURCE_PIP);
            pips.levelViews.push_back(pip);
        }
        return pips;
    }
    case ViewKind::Default:
        break;
    }
    // Reached only by the Default kind, as the other two return from inside the switch.
    return sourceObject.AddComponent<DefaultIngredientSourceView>();
}

// One ingredient's tile in the world, with its refill badge and stock badge on the canvas.
void BuildSource(Engine::Scene& scene, Parts& parts, size_t i) {
    const auto& art = Content::GetPorridgeArt();
    const std::string id(Ingredient::ALL[i].id);
    SceneObject& sourceObject = Placed(scene, "Source." + id, SOURCE_POSITIONS[i]);
    auto& tile = AddSprite(sourceObject, art.sourceTiles[i], SOURCE);
    KeepOnPixelGrid(sourceObject, SOURCE_POSITIONS[i]);
    auto& sourceCollider = sourceObject.AddComponent<Engine::BoxCollider2D>();
    sourceCollider.size = SOURCE_BOX;
    parts.worldColliders.emplace_back(sourceCollider);
    IngredientSourceView& view = AddSourceView(scene, sourceObject, tile, i);

    // The tile stands in the world and its badges on the canvas, so the tile's position is
    // converted once and both badges are placed from it: the refill badge 38 canvas units below,
    // the stock badge 40 to the right and 42 above.
    const Vector2 onCanvas = Layout::CanvasOfWorld(SOURCE_POSITIONS[i]);
    SceneObject& refill =
        UiElement(scene, *parts.canvas, "Refill." + id, onCanvas + REFILL_BADGE.position, REFILL_BADGE.size);
    AddImage(refill, art.refillBadge);
    auto& source = sourceObject.AddComponent<IngredientSource>();
    // IngredientSource::OnCreated asserts the id, the view and the button, so they must be set
    // before it runs. The id is also read by AddSourceStockBadge below.
    source.ingredientId = id;
    source.max = SOURCE_STOCK;
    source.view = view;
    source.refillButton = refill;
    // The button calls Refill, with its sound and its one-frame delay, and not DoRefill.
    refill.AddComponent<Engine::UiButton>().Bind<&IngredientSource::Refill>(source);
    parts.sources[i] = source;
    AddSourceStockBadge(scene, *parts.canvas, source, tile, refill, onCanvas + STOCK_BADGE_OFFSET);
}

void BuildSources(Engine::Scene& scene, Parts& parts) {
    // The layout tables and parts.sources hold seven entries each, so a new ingredient needs them
    // extended first, or this loop would run past their ends.
    for (size_t i = 0; i < Ingredient::ALL.size(); ++i) {
        BuildSource(scene, parts, i);
    }
}

void BuildTitleScreen(Engine::Scene& scene, Parts& parts) {
    const auto& art = Content::GetPorridgeArt();
    SceneObject& title = PlayScreenKit::AddScreen(scene, *parts.canvas, "TitleScreen");
    AddImage(title, art.white, TITLE.ground);
    AddImage(UiElement(scene, title, "Logo", TITLE.logo.position, TITLE.logo.size), art.logo);
    AddText(UiElement(scene, title, "Title", TITLE.title.position, TITLE.title.size), "Lugaw Stall", 64,
            TEXT_DARK);
    AddText(UiElement(scene, title, "Hint", TITLE.hint.position, TITLE.hint.size),
            "Fill the bowl, serve the order!", 28, TEXT_DARK, false);
    // Kept because the controller that answers the button does not exist yet; BuildFlow binds it.
    parts.startButton = &AddButton(scene, title, "StartButton", "Start", TITLE.start.position,
                                   TITLE.start.size, Palette::ORANGE, Buttons());
    parts.startButton->isDefault = true;
    PlayScreenKit::AddTitleHomeButton(scene, title, TITLE.home, Palette::ORANGE, Buttons());
    // Two users follow: the controller switches the title off when a play starts, and BuildInput
    // hangs the first-play hint on it.
    parts.title = &title;
}

void BuildEndScreen(Engine::Scene& scene, Parts& parts) {
    const auto& art = Content::GetPorridgeArt();
    // The score is passed as a function that asks the query when called. The ScoreHandler is added
    // only later, in BuildFlow, so there is no score to read at this point.
    parts.end = PlayScreenKit::AddEndScreen(
        scene, *parts.canvas, END_SCREEN, "Porridge", [] { return LugawQueries::GET_SCORE.Execute(); },
        Assets().endSlide, art.white, art.panel, Buttons());
}

// The effects, the mute button and the music.
void BuildSound(Engine::Scene& scene, Parts& parts) {
    const auto& sounds = Content::GetPorridgeSounds();
    // Pairs each sound id with its clip and volume. The ids are those components send with
    // PLAY_SOUND_EFFECT, so a new effect needs an entry here as well as its constant.
    parts.effects =
        &PlayScreenKit::AddSound(scene,
                                 {
                                     {std::string(SoundEffectsIds::VALID), sounds.valid, 0.8f},
                                     {std::string(SoundEffectsIds::INVALID), sounds.invalid, 0.8f},
                                     {std::string(SoundEffectsIds::REFILL), sounds.refill, 0.9f},
                                     {std::string(SoundEffectsIds::CORRECT_BOWL), sounds.correctBowl, 1.0f},
                                     {std::string(SoundEffectsIds::WRONG_BOWL), sounds.wrongBowl, 1.0f},
                                     {std::string(SoundEffectsIds::DISCARD), sounds.discard, 0.9f},
                                     {std::string(BowlLift::LIFT_SOUND), sounds.bowlLift, 1.0f},
                                     {std::string(BowlReturnGlide::RETURN_SOUND), sounds.bowlReturn, 1.0f},
                                     {WrongServeReaction::SIGH_SOUND, sounds.sigh, 1.0f},
                                 },
                                 sounds.refill, MUTE_BUTTON_POSITION);
    // The source starts with the intro clip, and the handler on the same object holds both clips
    // to change between them.
    auto& music =
        PlayScreenKit::AddMusic(scene, sounds.introOrEndMusic).Owner().AddComponent<BackgroundMusicHandler>();
    music.mainGameClip = sounds.mainGameMusic;
    music.introOrEndClip = sounds.introOrEndMusic;
}

// The play's flow: the controller with its screens and buttons, the countdown, clock, score, sources and
// the customers.
void BuildFlow(Engine::Scene& scene, Parts& parts) {
    SceneObject& game = PlayScreenKit::AddFlowObject(scene, FLOW_COMMENT);
    auto& controller = game.AddComponent<LugawController>();
    controller.titleScreenRoot = *parts.title;
    controller.gameEndScreenAnimation = *parts.end.slide;
    controller.gameEndScreenScoreLabel = *parts.end.scoreLabel;
    parts.startButton->Bind<&LugawController::StartGame>(controller);
    parts.end.playAgain->Bind<&LugawController::PlayAgain>(controller);
    // One tap on this button does two things: it resets the play and readies the score submitter
    // for the next result.
    parts.end.playAgain->Bind<&ScoreSubmitter::Rearm>(*parts.end.submitter);

    game.AddComponent<StartCountdownHandler>().countdownLabel = *parts.hud.countdownLabel;
    parts.time = &game.AddComponent<TimeHandler>();
    parts.time->timeBar = *parts.hud.timeBar;
    parts.time->duration = PLAY_DURATION;
    auto& scores = game.AddComponent<ScoreHandler>();
    scores.scoreLabel = *parts.hud.scoreLabel;
    // Copies the weak handles, so the handler keeps no source alive and Parts can go away after
    // the build.
    game.AddComponent<IngredientSourcesHandler>().sources.assign(parts.sources.begin(), parts.sources.end());

    auto& customers = game.AddComponent<CustomersController>();
    customers.pool = *parts.customerPool;
    customers.startTransform = *parts.customerStart;
    customers.waitTransform = *parts.customerWait;
    customers.moveOutTransform = *parts.customerLeave;
    for (const auto& customerTemplate : Assets().customers) {
        // Takes the names from the same list as the pool, so a request for a customer finds its
        // template.
        customers.customerPrefabs.push_back(customerTemplate->Name());
    }
    // The name entry and the summary read the score through a bound query when they need it, so
    // they show the score at that time and not a copy from the build.
    parts.end.nameEntry->score = WeakQuery<int32_t>::Bind<&ScoreHandler::Score>(scores);
    parts.end.summary->score = WeakQuery<int32_t>::Bind<&ScoreHandler::Score>(scores);
    parts.end.summary->hasEnded = WeakQuery<bool>::Bind<&LugawController::GameEnded>(controller);
    parts.game = &game;
    parts.controller = &controller;
}

// The world, the HUD and the pause menu as input layers, and the first-play hint over the title.
void BuildInput(Engine::Scene& scene, Parts& parts) {
    // Gets the finished collider list: the bowl, the bin and the seven sources, nine in all. A
    // collider added to the list after this call would not be passed on.
    PlayInput input = BuildPlayInput(scene, *parts.hud.root, *parts.title, PauseLook(), PAUSE_BUTTON_POSITION,
                                     parts.worldColliders);
    // Lets the pause control ask whether the play is over, from the same flag that answers
    // HAS_GAME_ENDED.
    input.pause->hasPlayEnded = Common::Delegate<bool()>::Bind<&LugawController::GameEnded>(parts.controller);
    // When the world loses its input in the middle of a drag, the drag is cancelled, so the bowl
    // is not left hanging from a finger that no longer steers it.
    input.world->onInputRemoved =
        Common::Delegate<void()>::Bind<&BowlPreparationHandler::CancelDrag>(parts.bowl);
    BuildPorridgeHint(scene, *parts.title);
}

// The order bubble's handler, the serving burst and the HUD's answers to the play.
void BuildFeedback(Engine::Scene& scene, Parts& parts) {
    // The handler sits on the flow object and not on the bubble it shows and hides, so switching
    // the bubble off leaves the handler's own object active.
    auto& orders = parts.game->AddComponent<OrderHandler>();
    orders.viewRoot = *parts.orderDisplay;
    orders.bowlView = *parts.orderView;
    // The burst stands 1.9 above the waiting point, at (-0.4, 1.45). Its sorting order of 50 puts
    // it in front of the bowl's layers at 30 to 36.
    AddServeBurst(scene, SERVE_BURST_POSITION, SERVE_BURST);
    // Reads the duration back from the TimeHandler, so BuildFlow must have set it by now.
    AddPlayFeedback(scene, *parts.game, *parts.hud.scoreLabel, *parts.hud.countdownLabel, *parts.hud.timeBar,
                    parts.time->duration, *parts.effects, parts.hud.timeLeftLabel);
}

} // namespace

// The order follows what each step reads. The camera and the bin come before the bowl, the canvas
// before the sources and screens, and the sources, HUD, title and end screen before the flow that
// wires them. Input needs the controller and the full collider list, and feedback needs the flow
// object, the clock and the effects, so these two come last.
void PorridgeScene::Build(Engine::Scene& scene) {
    Parts parts;
    BuildStall(scene, parts);
    BuildCustomerPool(scene, parts);
    BuildTrashBin(scene, parts);
    BuildBowl(scene, parts);
    BuildOrderDisplay(scene, parts);
    parts.canvas = &AddCanvas(scene).Owner();
    BuildSources(scene, parts);
    parts.hud = PlayScreenKit::AddHud(scene, *parts.canvas, HUD, Content::GetPorridgeArt().white,
                                      Content::GetPorridgeArt().countdownPlate);
    BuildTitleScreen(scene, parts);
    BuildEndScreen(scene, parts);
    BuildSound(scene, parts);
    BuildFlow(scene, parts);
    BuildInput(scene, parts);
    BuildFeedback(scene, parts);
}

} // namespace Game
