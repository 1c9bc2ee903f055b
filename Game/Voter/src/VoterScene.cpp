#include "Game/Voter/VoterScene.h"

#include "Game/Shared/SceneBuilding.h"

#include "Game/Shared/PlayInputBuilding.h"

#include "Common.Components/GameVariables/SetActiveByGameVariable.h"

#include "Common.Components/Comment.h"
#include "Common.Components/HierarchyColor.h"
#include "Common.Components/ImageAnimation.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/TimedRecycle.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider3D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/UiAnimation.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Content/UiArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Content/VoterArt.h"
#include "Game/Content/VoterSounds.h"
#include "Game/Shared/MusicSettings.h"
#include "Game/Shared/MuteButton.h"
#include "Game/Shared/PlayFeedbackBuilding.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/SoundEffectManager.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/SpriteAnimationClips.h"
#include "Game/Shared/SpriteClipAnimator.h"
#include "Game/Shared/UrlLinkOpener.h"
#include "Game/Shared/ZoomPunch.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/TownScenery.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterBadges.h"
#include "Game/Voter/VoterClipSetPool.h"
#include "Game/Voter/VoterGenerator.h"
#include "Game/Voter/VoterHint.h"
#include "Game/Voter/VoterMusicHandler.h"
#include "Swarm/SwarmItem.h"

#include <memory>
#include <string>

namespace Game {

namespace {

using namespace SceneBuilding;
using Content::VoterArt;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

const Color TEXT_DARK{0.23f, 0.16f, 0.2f, 1};
const Color TEXT_LIGHT{1, 0.98f, 0.94f, 1};
const Color PINK{0.95f, 0.48f, 0.69f, 1};
const Color PLUM{0.55f, 0.35f, 0.75f, 1};
const Color TEAL{0.3f, 0.66f, 0.64f, 1};

// The voter's box: its picture is 0.9 x 1.1 units; the box leaves the soft edges out.
constexpr Vector3 VOTER_COLLIDER_SIZE{0.8f, 1.0f, 0.2f};
// Pooled objects wait below the screen: a voter just drawn stands there while its spot is searched,
// so it never blocks a spot of the crowd.
constexpr Vector3 POOL_POSITION{0, -20, 0};
constexpr int32_t CROWD = 20;
// The crowd stands where it is wholly seen and clear of the HUD plates along the top (120 pixels, 1.2
// units): a voter's picture is 1.1 tall and 0.9 wide, so its centre stays 3.05 units from the middle
// up and down (the area is centred on the world origin, where the camera looks) and 2.25 from it
// sideways. A camera of its own, which draws nothing, gives the area's height.
constexpr float PLACEMENT_HALF_HEIGHT = 3.05f;
// Half-width 3.05 x 45 / 61 = 2.25.
constexpr int32_t PLACEMENT_RATIO_WIDTH = 45;
constexpr int32_t PLACEMENT_RATIO_HEIGHT = 61;
// From the top-right corner of the canvas, under the time plate.
constexpr Vector2 MUTE_BUTTON_POSITION{-12, -90};
// One pass through a voter's clip: four poses of 0.2 seconds.
constexpr float CLIP_DURATION = 0.8f;
constexpr float EFFECT_TIME = 1.0f;
constexpr float END_SLIDE_TIME = 0.45f;
// Long enough a play to find and win over a good part of the crowd.
constexpr float PLAY_DURATION = 30.0f;

enum Order : int32_t {
    BACKGROUND = -100,
    CLOUDS = -99,
    BUNTING = -98,
    VOTER = 10,
    EFFECT = 20,
};

// The voter game's buttons.
Engine::UiButton& AddButton(Engine::Scene& scene, SceneObject& parent, std::string name, std::string caption,
                            Vector2 position, Vector2 size, Color tint) {
    return SceneBuilding::AddButton(scene, parent, std::move(name), std::move(caption), position, size, tint,
                                    {Content::GetVoterArt().button, TEXT_LIGHT, 0.42f, 3.0f});
}

// ---- data assets, templates and clips, made once and kept for the run ----

struct VoterAssets {
    std::shared_ptr<const SpriteAnimationClips> clips;
    std::shared_ptr<const VoterClipSetPool> clipSets;
    std::unique_ptr<Engine::ObjectTemplate> voter;
    std::unique_ptr<Engine::ObjectTemplate> convertedEffect;
    Engine::AnimationClipRef transitionIn;
    Engine::AnimationClipRef transitionOut;
};

// The end screen drops in from above and leaves the same way, shown only while it is in view; a
// shade dims the crowd behind it.
Engine::AnimationClipRef SlideClip(const char* name, float from, float to, float alphaFrom, float alphaTo,
                                   bool shownAtEnd) {
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = name;
    clip->length = END_SLIDE_TIME;
    clip->tracks.push_back(
        {"EndScreen", &Engine::UiAnimation::AnchoredPositionY, {{0.0f, from}, {END_SLIDE_TIME, to}}});
    clip->tracks.push_back(
        {"Shade", &Engine::UiAnimation::Alpha, {{0.0f, alphaFrom}, {END_SLIDE_TIME, alphaTo}}});
    clip->tracks.push_back(
        {"EndScreen",
         &Engine::AnimationClip::Active,
         {{0.0f, 1.0f}, {END_SLIDE_TIME - 0.001f, 1.0f}, {END_SLIDE_TIME, shownAtEnd ? 1.0f : 0.0f}}});
    return clip;
}

const VoterAssets& Assets() {
    static const VoterAssets assets = [] {
        const VoterArt& art = Content::GetVoterArt();
        VoterAssets made;

        // One sheet of every pose; a clip per look and type plays poses 0, 1, 2, 1 and ends on 0, which
        // a looping clip replaces with its first frame at once.
        auto sheet = std::make_shared<SpritesSource>();
        auto clips = std::make_shared<SpriteAnimationClips>();
        auto clipSets = std::make_shared<VoterClipSetPool>();
        for (size_t look = 0; look < VoterArt::LOOKS; ++look) {
            VoterClipSet set;
            for (size_t type = 0; type < VoterArt::TYPES; ++type) {
                const int32_t first = static_cast<int32_t>(sheet->sprites.size());
                for (const auto& pose : art.voters[look][type]) {
                    sheet->sprites.push_back(pose);
                }
                const std::string name =
                    std::string(VoterArt::LOOK_NAMES[look]) + "." + VoterArt::TYPE_NAMES[type];
                clips->clips.push_back({name, {first, first + 1, first + 2, first + 1, first}});
                set.clips.push_back(name);
            }
            clipSets->clipSets.push_back(std::move(set));
        }
        clips->source = sheet;
        made.clips = clips;
        made.clipSets = clipSets;

        made.voter = std::make_unique<Engine::ObjectTemplate>(
            std::string(VoterGenerator::VOTER_PREFAB), [clips = made.clips](SceneObject& root) {
                root.AddComponent<SwarmItem>();
                root.AddComponent<Engine::BoxCollider3D>().size = VOTER_COLLIDER_SIZE;
                auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
                renderer.sortingOrder = VOTER;
                auto& animator = root.AddComponent<SpriteClipAnimator>();
                animator.clips = clips;
                animator.spriteRenderer = renderer;
                animator.duration = CLIP_DURATION;
                animator.looping = true;
                auto& voter = root.AddComponent<Voter>();
                voter.spriteClipAnimator = animator;
                AddVoterBadges(root, voter, VOTER);
            });

        made.convertedEffect = std::make_unique<Engine::ObjectTemplate>(
            std::string(QuorlanController::CONVERTED_EFFECT), [](SceneObject& root) {
                const VoterArt& effectArt = Content::GetVoterArt();
                auto& swarm = root.AddComponent<SwarmItem>();
                auto& particles = root.AddComponent<Engine::ParticleSystem>();
                particles.burstCount = 18;
                particles.maxParticles = 36;
                particles.lifetimeMin = 0.45f;
                particles.lifetimeMax = 0.8f;
                particles.speedMin = 1.6f;
                particles.speedMax = 3.2f;
                particles.sizeMin = 0.16f;
                particles.sizeMax = 0.3f;
                particles.endSizeFactor = 0.4f;
                particles.gravity = {0, -3.0f, 0};
                particles.drag = 2.0f;
                particles.colors = {PINK, {1, 0.8f, 0.9f, 1}, {1, 0.86f, 0.35f, 1}, {1, 1, 1, 1}};
                particles.sprite = effectArt.heart;
                particles.sortingOrder = EFFECT;
                auto& recycle = root.AddComponent<Common::TimedRecycle>();
                recycle.swarm = swarm;
                recycle.timeBeforeRecycle = EFFECT_TIME;
                recycle.timeReferenceName = ""; // the default time reference
            });

        made.transitionIn =
            SlideClip(QuorlanController::TRANSITION_IN_GAME_END, 960.0f, 0.0f, 0.0f, 0.55f, true);
        made.transitionOut =
            SlideClip(QuorlanController::TRANSITION_OUT_GAME_END, 0.0f, 960.0f, 0.55f, 0.0f, false);
        return made;
    }();
    return assets;
}

// A pool of one template behind a prefab manager, preloaded one frame after the scene starts.
Common::PrefabManager& MakePool(Engine::Scene& scene, std::string name, const Engine::ObjectTemplate& prefab,
                                int32_t preload) {
    SceneObject& object = scene.CreateObject(std::move(name));
    object.GetTransform().SetPosition(POOL_POSITION);
    return AddPool(object, {{&prefab, 0, preload}});
}

// A camera that draws nothing: its height is the crowd's placement area. The mute button hangs below
// the top plates at the right, so a box over it (and 0.1 around) keeps voters' spots clear of it too.
Engine::Camera& AddPlacementArea(Engine::Scene& scene, float halfHeight, Vector2 muteButtonCanvasPosition) {
    auto& placement = scene.CreateObject("PlacementArea").AddComponent<Engine::Camera>();
    placement.orthographic = true;
    placement.orthographicSize = halfHeight + 0.1f; // the generator keeps 0.1 off its height
    placement.SetEnabled(false);
    // Canvas units from the top-right corner to world units from the middle: 100 a unit.
    const float side = MUTE_BUTTON_SIZE / 100.0f;
    SceneObject& keepOut = scene.CreateObject("MuteButtonKeepOut");
    keepOut.GetTransform().SetPosition({(270.0f + muteButtonCanvasPosition.x) / 100.0f - side / 2,
                                        (480.0f + muteButtonCanvasPosition.y) / 100.0f - side / 2, 0});
    keepOut.AddComponent<Engine::BoxCollider3D>().size = {side + 0.2f, side + 0.2f, 0.2f};
    return placement;
}

} // namespace

void VoterScene::Build(Engine::Scene& scene) {
    const VoterArt& art = Content::GetVoterArt();
    const auto& sounds = Content::GetVoterSounds();
    const VoterAssets& assets = Assets();

    // ---- camera and world ----
    auto& camera = AddMainCamera(scene, {0.75f, 0.89f, 0.95f, 1});
    // A conversion punches the picture in a little.
    auto& punch = camera.Owner().AddComponent<ZoomPunch>();
    punch.orthoCamera = *camera.Owner().GetComponent<OrthographicCamera>();
    punch.trigger = &QuorlanController::VOTER_ENGAGED;
    punch.restSize = MAIN_CAMERA_SIZE;
    Engine::Camera& placement = AddPlacementArea(scene, PLACEMENT_HALF_HEIGHT, MUTE_BUTTON_POSITION);
    auto& background = scene.CreateObject("Background").AddComponent<Engine::SpriteRenderer>();
    background.sprite = art.background;
    background.sortingOrder = BACKGROUND;
    BuildTownScenery(scene, camera, CLOUDS, BUNTING);

    // ---- pools and the crowd ----
    Common::PrefabManager& voterPool = MakePool(scene, "VoterPool", *assets.voter, CROWD);
    Common::PrefabManager& effectPool = MakePool(scene, "EffectPool", *assets.convertedEffect, 6);
    SceneObject& generatorObject = scene.CreateObject("VoterGenerator");
    auto& generator = generatorObject.AddComponent<VoterGenerator>();
    generator.clipSetPool = assets.clipSets;
    generator.pool = voterPool;
    generator.referenceCamera = placement;
    generator.aspectRatioWidth = PLACEMENT_RATIO_WIDTH;
    generator.aspectRatioHeight = PLACEMENT_RATIO_HEIGHT;
    generator.count = CROWD;
    generator.voterColliderSize = VOTER_COLLIDER_SIZE;

    // ---- UI ----
    SceneObject& canvasObject = AddCanvas(scene).Owner();

    // ---- HUD ----
    SceneObject& hud = UiElement(scene, canvasObject, "Hud", {0, 0}, {540, 960});
    // Plates behind the HUD keep it readable over the crowd; taps go through them to the voters.
    SceneObject& scorePlate = UiElement(scene, hud, "ScorePlate", {12, -8}, {170, 108}, {0, 1}, {0, 1});
    AddImage(scorePlate, art.white, {1, 0.97f, 0.92f, 0.85f}).raycastTarget = false;
    SceneObject& timePlate = UiElement(scene, hud, "TimePlate", {-12, -24}, {264, 58}, {1, 1}, {1, 1});
    AddImage(timePlate, art.white, {1, 0.97f, 0.92f, 0.85f}).raycastTarget = false;
    SceneObject& scoreCaption = UiElement(scene, hud, "ScoreCaption", {24, -16}, {240, 34}, {0, 1}, {0, 1});
    AddText(scoreCaption, "Won over", 26, TEXT_DARK).alignment = Engine::UiText::Alignment::Left;
    SceneObject& scoreObject = UiElement(scene, hud, "ScoreLabel", {24, -46}, {200, 64}, {0, 1}, {0, 1});
    auto& scoreLabel = AddText(scoreObject, "0", 56, TEXT_DARK);
    scoreLabel.alignment = Engine::UiText::Alignment::Left;
    SceneObject& barObject = UiElement(scene, hud, "TimeBar", {-24, -40}, {240, 26}, {1, 1}, {1, 1});
    auto& timeBar = barObject.AddComponent<Engine::UiSlider>();
    timeBar.backgroundColor = {1.0f, 0.97f, 0.9f, 1};
    timeBar.fillColor = PLUM;
    // The countdown stands on a plate of its own, so that it reads as over the crowd.
    SceneObject& countdownObject = UiElement(scene, hud, "CountdownLabel", {0, 60}, {200, 200});
    AddImage(countdownObject, art.countdownPlate).raycastTarget = false;
    auto& countdownLabel = AddText(countdownObject, "3", 100, {0.97f, 0.36f, 0.6f, 1});
    countdownObject.SetActive(false);

    // ---- title screen ----
    SceneObject& title = UiElement(scene, canvasObject, "TitleScreen", {0, 0}, {540, 960});
    AddImage(title, art.white, {0.99f, 0.95f, 0.88f, 0.93f});
    SceneObject& titlePanel = UiElement(scene, title, "Panel", {0, 10}, {460, 720});
    AddImage(titlePanel, art.panel);
    AddText(UiElement(scene, titlePanel, "Title", {0, 285}, {420, 80}), "Win the Crowd", 58, TEXT_DARK);
    AddImage(UiElement(scene, titlePanel, "Megaphone", {-95, 150}, {200, 145}), art.megaphone);
    SceneObject& mascot = UiElement(scene, titlePanel, "Mascot", {105, 150}, {135, 165});
    auto& mascotImage = AddImage(mascot, art.cheerFrames[0]);
    mascotImage.raycastTarget = false;
    auto& cheer = mascot.AddComponent<Common::ImageAnimation>();
    cheer.image = mascotImage;
    cheer.framesPerSecond = 6;
    cheer.sprites.assign(art.cheerFrames.begin(), art.cheerFrames.end());
    AddText(UiElement(scene, titlePanel, "Hint", {0, 25}, {420, 44}), "Tap voters to win them over!", 27,
            TEXT_DARK, false);
    AddText(UiElement(scene, titlePanel, "Rules", {0, -25}, {420, 40}), "Yellow: 1 tap   Gray: 2   Troll: 5",
            23, TEXT_DARK, false);
    auto& startButton = AddButton(scene, titlePanel, "StartButton", "Start", {0, -140}, {280, 90}, PINK);
    SceneObject& link = UiElement(scene, titlePanel, "WebsiteLink", {0, -250}, {320, 40});
    AddImage(link, art.white, {1, 1, 1, 0.01f}); // takes the press; all but invisible
    link.AddComponent<Engine::UiButton>();
    AddText(UiElement(scene, link, "Caption", {0, 0}, {320, 40}), "example.org", 24, TEAL, false);
    auto& linkOpener = link.AddComponent<UrlLinkOpener>();
    linkOpener.url = std::string(WEBSITE_URL);
    link.GetComponent<Engine::UiButton>()->Bind<&UrlLinkOpener::OpenUrl>(linkOpener);

    // ---- end screen ----
    SceneObject& endRoot = UiElement(scene, canvasObject, "EndScreenRoot", {0, 0}, {540, 960});
    SceneObject& shade = UiElement(scene, endRoot, "Shade", {0, 0}, {540, 960});
    AddImage(shade, art.white, {0.16f, 0.08f, 0.14f, 0.0f}).raycastTarget = false;
    // The card holds the score, the name entry and the game's high-score board; the top row of the crowd
    // stays above it.
    SceneObject& endScreen = UiElement(scene, endRoot, "EndScreen", {0, 960}, {480, 820});
    AddImage(endScreen, art.panel);
    AddText(UiElement(scene, endScreen, "Heading", {0, 362}, {400, 60}), "Time's up!", 48, TEXT_DARK);
    AddText(UiElement(scene, endScreen, "FinalScoreCaption", {0, 316}, {400, 34}), "Voters won over", 28,
            TEXT_DARK, false);
    auto& finalScoreLabel =
        AddText(UiElement(scene, endScreen, "FinalScoreLabel", {0, 258}, {300, 80}), "0", 72, PINK);
    const PauseMenuLook pauseLook{
        art.white, art.panel, {art.button, TEXT_LIGHT, 0.4f, 3.0f}, TEXT_DARK, {0.16f, 0.08f, 0.14f, 1}, PINK,
        TEAL,      PLUM};
    ScoreBoard& board = ScoreBoardBuilding::AddBoard(scene, endScreen, "EndScoreBoard", {0, 145}, "Voter");
    board.openAtStart = true;
    ScoreSubmitter& submitter =
        ScoreBoardBuilding::AddNameEntry(scene, endScreen, {0, 185}, board, "Voter", nullptr,
                                         {Content::GetVoterArt().button, TEXT_LIGHT, 0.42f, 3.0f}, PINK);
    // The board's name field also keeps the input processors still while the player types.
    NameEntry& nameEntry = AddNameEntry(scene, *submitter.nameField.Get(), {184, 40}, TEXT_DARK);
    auto& playAgainButton =
        AddButton(scene, endScreen, "PlayAgainButton", "Play again", {0, -255}, {300, 76}, PLUM);
    auto& websiteButton =
        AddButton(scene, endScreen, "WebsiteButton", "Visit our site", {0, -342}, {300, 66}, TEAL);
    endScreen.SetActive(false);
    // The web-site button and the title's web-site link show only where the game variables allow it
    // (not on kiosks): nothing else opens a web address.
    auto& websiteSwitch = endRoot.AddComponent<SetActiveByGameVariable>();
    websiteSwitch.gameVariableId = "ShowWebsiteButton";
    websiteSwitch.active = true;
    websiteSwitch.targets.push_back(websiteButton.Owner());
    websiteSwitch.targets.push_back(link);
    auto& endAnimation = endRoot.AddComponent<Engine::Animation>();
    endAnimation.AddClip(assets.transitionIn);
    endAnimation.AddClip(assets.transitionOut);

    // ---- sound ----
    SceneObject& soundObject = scene.CreateObject("SoundEffects");
    soundObject.AddComponent<Engine::AudioSource>();
    auto& soundManager = soundObject.AddComponent<SoundEffectManager>();
    soundManager.soundEffects = {
        {std::string(SoundEffectsIds::ENGAGED), sounds.engaged, 0.8f},
        {std::string(SoundEffectsIds::CONVERTED), sounds.converted, 1.0f},
        {std::string(PauseMenu::OPEN_SOUND), sounds.engaged, 0.7f},
    };
    AppendPlayCueSounds(soundManager.soundEffects);
    // The mute button, on a canvas of its own above the game's screens so that it can be reached from
    // the title, the play and the end screen alike.
    SceneObject& muteCanvas = scene.CreateObject("MuteCanvas");
    muteCanvas.AddComponent<Engine::UiCanvas>().sortOrder = 5;
    AddRect(muteCanvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {540, 960});
    // Under the time plate at the right, clear of the pause button between the plates.
    AddMuteButton(scene, muteCanvas, MUTE_BUTTON_POSITION, {1.0f, 1.0f},
                  {Content::GetUiArt().soundOn, Content::GetUiArt().soundOff, Content::GetUiSounds().click},
                  *soundObject.GetComponent<Engine::AudioSource>());

    // ---- the game's flow ----
    SceneObject& game = scene.CreateObject("Game");
    game.AddComponent<Common::Comment>().SetText(
        "The flow of a voter play: title, countdown, game timer, score and the end screen with its "
        "high-score board. Voters and effects come from the pools beside it.");
    game.AddComponent<Common::HierarchyColor>().color = {0.93f, 0.45f, 0.25f, 1};
    auto& controller = game.AddComponent<QuorlanController>();
    controller.voterGenerator = generator;
    controller.scoreLabel = scoreLabel;
    controller.timeBar = timeBar;
    controller.countdownLabel = countdownLabel;
    controller.gameEndAnimation = endAnimation;
    controller.finalScoreLabel = finalScoreLabel;
    controller.titleScreen = title;
    controller.pool = effectPool;
    controller.websiteUrl = std::string(WEBSITE_URL);
    controller.duration = PLAY_DURATION;
    startButton.Bind<&QuorlanController::StartGame>(controller);
    playAgainButton.Bind<&QuorlanController::PlayAgain>(controller);
    websiteButton.Bind<&QuorlanController::GoToWebsite>(controller);
    playAgainButton.Bind<&ScoreSubmitter::Rearm>(submitter);
    submitter.score = [played = Engine::Weak<QuorlanController>(controller)] {
        const QuorlanController* finished = played.Get();
        return finished ? finished->Score() : 0;
    };
    nameEntry.score = Common::Delegate<int32_t()>::Bind<&QuorlanController::Score>(&controller);

    // ---- input: the world, the HUD and the pause menu as layers; voters join the world's as made ----
    PlayInput input = BuildPlayInput(scene, hud, title, pauseLook, {-47, -44}, {});
    input.pause->hasPlayEnded = Common::Delegate<bool()>::Bind<&QuorlanController::GameEnded>(&controller);
    BuildVoterHint(scene, title);

    // ---- music: after the controller, so that it follows the controller's changes in their frame ----
    SceneObject& musicObject = scene.CreateObject("Music");
    auto& musicSource = musicObject.AddComponent<Engine::AudioSource>();
    musicSource.loop = true;
    musicSource.volume = MUSIC_VOLUME;
    musicSource.crossFadeSeconds = MUSIC_CROSS_FADE_SECONDS;
    auto& music = musicObject.AddComponent<VoterMusicHandler>();
    music.controller = controller;
    music.mainGameClip = sounds.playMusic;
    music.introOrEndClip = sounds.titleMusic;
    // The title screen has the calm tune until the first play starts.
    musicSource.clip = sounds.titleMusic;
    musicSource.playOnStart = true;

    AddPlayFeedback(scene, game, scoreLabel, countdownLabel, timeBar, controller.duration,
                    *soundObject.GetComponent<Engine::AudioSource>());
}

} // namespace Game
