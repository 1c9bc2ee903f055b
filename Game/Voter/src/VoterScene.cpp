#include "Game/Voter/VoterScene.h"

#include "Game/Shared/PlayInputBuilding.h"
#include "Game/Shared/PlayScreenKit.h"
#include "Game/Shared/SceneBuilding.h"
#include "VoterLayout.h"

#include "Common.Components/GameVariables/SetActiveByGameVariable.h"

#include "Common.Components/Comment.h"
#include "Common.Components/HierarchyColor.h"
#include "Common.Components/ImageAnimation.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/TimedRecycle.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ObjectTemplate.h"
#include "Engine/Core/ReferenceLayout.h"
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
#include "Game/Shared/Palette.h"
#include "Game/Shared/PlayFeedbackBuilding.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/SoundEffectManager.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/SpriteAnimationClips.h"
#include "Game/Shared/SpriteClipAnimator.h"
#include "Game/Shared/UrlLinkOpener.h"
#include "Game/Shared/WebsiteAddress.h"
#include "Game/Shared/ZoomPunch.h"
#include "Game/Voter/CrowdRenewal.h"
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
using Engine::SceneObject;
namespace Layout = Engine::ReferenceLayout;
using namespace VoterLayout;

// One pass through a voter's clip: four poses of 0.2 seconds.
constexpr float CLIP_DURATION = 0.8f;
constexpr float EFFECT_TIME = 1.0f;
// Long enough a play to find and win over a good part of the crowd.
constexpr float PLAY_DURATION = 30.0f;

constexpr const char* FLOW_COMMENT =
    "The flow of a voter play: title, countdown, game timer, score and the end screen with its "
    "high-score board. Voters and effects come from the pools beside it.";

// ---- data assets, templates and clips, made once and kept for the run ----

struct VoterAssets {
    std::shared_ptr<const SpriteAnimationClips> clips;
    std::shared_ptr<const VoterClipSetPool> clipSets;
    std::unique_ptr<Engine::ObjectTemplate> voter;
    std::unique_ptr<Engine::ObjectTemplate> convertedEffect;
    PlayScreenKit::EndSlide endSlide;
};

// One sheet of every pose; a clip per look and type plays poses 0, 1, 2, 1 and ends on 0, which a
// looping clip replaces with its first frame at once.
void MakeVoterClips(VoterAssets& made) {
    const VoterArt& art = Content::GetVoterArt();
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
}

void BuildVoter(SceneObject& root, const std::shared_ptr<const SpriteAnimationClips>& clips) {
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
}

// The burst of hearts where a voter is won over, recycled once it has faded.
void BuildConvertedEffect(SceneObject& root) {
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
    particles.sprite = Content::GetVoterArt().heart;
    particles.sortingOrder = EFFECT;
    auto& recycle = root.AddComponent<Common::TimedRecycle>();
    recycle.swarm = swarm;
    recycle.timeBeforeRecycle = EFFECT_TIME;
    recycle.timeReferenceName = ""; // the default time reference
}

const VoterAssets& Assets() {
    static const VoterAssets assets = [] {
        VoterAssets made;
        MakeVoterClips(made);
        made.voter = std::make_unique<Engine::ObjectTemplate>(
            std::string(VoterGenerator::VOTER_PREFAB),
            [clips = made.clips](SceneObject& root) { BuildVoter(root, clips); });
        made.convertedEffect =
            std::make_unique<Engine::ObjectTemplate>(std::string(QuorlanController::CONVERTED_EFFECT),
                                                     [](SceneObject& root) { BuildConvertedEffect(root); });
        // The end screen drops in from above and leaves the same way, shown only while it is in view; a
        // shade dims the crowd behind it.
        made.endSlide =
            PlayScreenKit::MakeEndSlide(QuorlanController::TRANSITION_IN_GAME_END,
                                        QuorlanController::TRANSITION_OUT_GAME_END, END_SCREEN, true);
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

// A camera that draws nothing: its height is the crowd's placement area (the top row of controls,
// the mute button's included, stands above it). A box over the area's top-right corner (and 0.1
// around) keeps voters' spots clear of it.
Engine::Camera& AddPlacementArea(Engine::Scene& scene, float halfHeight) {
    auto& placement = scene.CreateObject("PlacementArea").AddComponent<Engine::Camera>();
    placement.orthographic = true;
    placement.orthographicSize = halfHeight + 0.1f; // the generator keeps 0.1 off its height
    placement.SetEnabled(false);
    const float side = Layout::WorldLength(CORNER_KEEP_OUT_SIDE);
    const Vector3 corner = Layout::WorldOfCanvas(Layout::CanvasOfAnchored({1, 1}, CORNER_KEEP_OUT_POSITION));
    SceneObject& keepOut = scene.CreateObject("CornerKeepOut");
    keepOut.GetTransform().SetPosition({corner.x - side / 2, corner.y - side / 2, 0});
    keepOut.AddComponent<Engine::BoxCollider3D>().size = {side + 0.2f, side + 0.2f, 0.2f};
    return placement;
}

// ---- the builders, in the order the scene is built ----

// What one builder makes and a later one wires up.
struct Parts {
    VoterGenerator* generator = nullptr;
    Common::PrefabManager* effectPool = nullptr;
    SceneObject* canvas = nullptr;
    PlayScreenKit::Hud hud;
    SceneObject* title = nullptr;
    Engine::UiButton* startButton = nullptr;
    SceneObject* websiteLink = nullptr;
    PlayScreenKit::EndScreen end;
    Engine::UiButton* websiteButton = nullptr;
    // The game's web site, empty when it has none (or may not show it).
    std::string websiteAddress;
    Engine::AudioSource* effects = nullptr;
    SceneObject* game = nullptr;
    QuorlanController* controller = nullptr;
};

// The town square, its sky and bunting; gives the crowd's placement area.
Engine::Camera& BuildSquare(Engine::Scene& scene) {
    // A conversion punches the picture in a little.
    auto& camera = PlayScreenKit::AddGameCamera(scene, Palette::SQUARE_SKY, QuorlanController::VOTER_ENGAGED,
                                                *Content::GetVoterArt().background);
    Engine::Camera& placement = AddPlacementArea(scene, PLACEMENT_HALF_HEIGHT);
    auto& background = scene.CreateObject("Background").AddComponent<Engine::SpriteRenderer>();
    background.sprite = Content::GetVoterArt().background;
    background.sortingOrder = BACKGROUND;
    BuildTownScenery(scene, camera, CLOUDS, BUNTING);
    return placement;
}

// The voters' and effects' pools and the generator that places the crowd.
void BuildCrowd(Engine::Scene& scene, Parts& parts, Engine::Camera& placement) {
    Common::PrefabManager& voterPool = MakePool(scene, "VoterPool", *Assets().voter, CROWD);
    parts.effectPool = &MakePool(scene, "EffectPool", *Assets().convertedEffect, EFFECTS_AHEAD);
    auto& generator = scene.CreateObject("VoterGenerator").AddComponent<VoterGenerator>();
    generator.clipSetPool = Assets().clipSets;
    generator.pool = voterPool;
    generator.referenceCamera = placement;
    generator.aspectRatioWidth = PLACEMENT_RATIO_WIDTH;
    generator.aspectRatioHeight = PLACEMENT_RATIO_HEIGHT;
    generator.count = CROWD;
    generator.voterColliderSize = VOTER_COLLIDER_SIZE;
    parts.generator = &generator;
}

SceneObject& TitleElement(Engine::Scene& scene, SceneObject& card, const char* name, const Box& box) {
    return UiElement(scene, card, name, box.position, box.size);
}

// The cheering mascot beside the megaphone.
void AddMascot(Engine::Scene& scene, SceneObject& card) {
    const VoterArt& art = Content::GetVoterArt();
    SceneObject& mascot = TitleElement(scene, card, "Mascot", TITLE.mascot);
    auto& mascotImage = AddImage(mascot, art.cheerFrames[0]);
    mascotImage.raycastTarget = false;
    auto& cheer = mascot.AddComponent<Common::ImageAnimation>();
    cheer.image = mascotImage;
    cheer.framesPerSecond = MASCOT_FRAMES_PER_SECOND;
    cheer.sprites.assign(art.cheerFrames.begin(), art.cheerFrames.end());
}

// The web-site link under the start button: an all but invisible button that takes the press, captioned
// with the site's host.
SceneObject& AddWebsiteLink(Engine::Scene& scene, SceneObject& card, const std::string& address) {
    SceneObject& link = TitleElement(scene, card, "WebsiteLink", TITLE.link);
    AddImage(link, Content::GetVoterArt().white, {1, 1, 1, 0.01f});
    link.AddComponent<Engine::UiButton>();
    AddText(UiElement(scene, link, "Caption", {0, 0}, TITLE.link.size), WebsiteAddress::Host(address), 24,
            TEAL, false)
        .shrinkToFit = true;
    auto& linkOpener = link.AddComponent<UrlLinkOpener>();
    linkOpener.url = address;
    link.GetComponent<Engine::UiButton>()->Bind<&UrlLinkOpener::OpenUrl>(linkOpener);
    return link;
}

void BuildTitleScreen(Engine::Scene& scene, Parts& parts) {
    const VoterArt& art = Content::GetVoterArt();
    SceneObject& title = PlayScreenKit::AddScreen(scene, *parts.canvas, "TitleScreen");
    AddImage(title, art.white, Palette::SQUARE_TITLE_GROUND);
    SceneObject& card = TitleElement(scene, title, "Panel", TITLE.card);
    AddImage(card, art.panel);
    // Drawn smaller where the font's width at the window's size would reach the card's edges.
    AddText(TitleElement(scene, card, "Title", TITLE.title), "Win the Crowd", 54, TEXT_DARK).shrinkToFit =
        true;
    AddImage(TitleElement(scene, card, "Megaphone", TITLE.megaphone), art.megaphone);
    AddMascot(scene, card);
    AddText(TitleElement(scene, card, "Hint", TITLE.hint), "Tap voters to win them over!", 27, TEXT_DARK,
            false);
    AddText(TitleElement(scene, card, "Rules", TITLE.rules), "Yellow: 1 tap   Gray: 2   Troll: 5", 23,
            TEXT_DARK, false);
    parts.startButton = &AddButton(scene, card, "StartButton", "Start", TITLE.start.position,
                                   TITLE.start.size, PINK, Buttons());
    parts.startButton->isDefault = true;
    parts.websiteLink = &AddWebsiteLink(scene, card, parts.websiteAddress);
    PlayScreenKit::AddTitleHomeButton(scene, card, TITLE.home, TEAL, Buttons());
    parts.title = &title;
}

void BuildEndScreen(Engine::Scene& scene, Parts& parts) {
    const VoterArt& art = Content::GetVoterArt();
    parts.end = PlayScreenKit::AddEndScreen(scene, *parts.canvas, END_SCREEN, "Voter", nullptr,
                                            Assets().endSlide, art.white, art.panel, Buttons());
    parts.websiteButton = &AddButton(scene, *parts.end.panel, "WebsiteButton", "Visit our site",
                                     WEBSITE_BUTTON.position, WEBSITE_BUTTON.size, TEAL, Buttons());
    parts.end.panel->SetActive(false);
    // The web-site button and the title's web-site link are always built, and show only where the game
    // has a web site and the game variables allow it (not on kiosks): nothing else opens a web address.
    if (parts.websiteAddress.empty()) {
        parts.websiteButton->Owner().SetActive(false);
        parts.websiteLink->SetActive(false);
        // The menu button, alone in its row, stands in the middle.
        parts.end.home->Owner().GetComponent<Engine::UiRect>()->anchoredPosition.x = 0;
        return;
    }
    auto& websiteSwitch = parts.end.root->AddComponent<SetActiveByGameVariable>();
    websiteSwitch.gameVariableId = "ShowWebsiteButton";
    websiteSwitch.active = true;
    websiteSwitch.targets.push_back(parts.websiteButton->Owner());
    websiteSwitch.targets.push_back(*parts.websiteLink);
}

// The play's flow: the controller with the crowd, the HUD, the screens and their buttons.
void BuildFlow(Engine::Scene& scene, Parts& parts) {
    parts.game = &PlayScreenKit::AddFlowObject(scene, FLOW_COMMENT);
    auto& controller = parts.game->AddComponent<QuorlanController>();
    controller.voterGenerator = *parts.generator;
    controller.scoreLabel = *parts.hud.scoreLabel;
    controller.timeBar = *parts.hud.timeBar;
    controller.countdownLabel = *parts.hud.countdownLabel;
    controller.gameEndAnimation = *parts.end.slide;
    controller.finalScoreLabel = *parts.end.scoreLabel;
    controller.titleScreen = *parts.title;
    controller.pool = *parts.effectPool;
    controller.websiteUrl = parts.websiteAddress;
    controller.duration = PLAY_DURATION;
    parts.startButton->Bind<&QuorlanController::StartGame>(controller);
    parts.end.playAgain->Bind<&QuorlanController::PlayAgain>(controller);
    parts.websiteButton->Bind<&QuorlanController::GoToWebsite>(controller);
    parts.end.playAgain->Bind<&ScoreSubmitter::Rearm>(*parts.end.submitter);
    parts.end.submitter->score = [played = Engine::Weak<QuorlanController>(controller)] {
        const QuorlanController* finished = played.Get();
        return finished ? finished->Score() : 0;
    };
    parts.end.nameEntry->score = WeakQuery<int32_t>::Bind<&QuorlanController::Score>(controller);
    parts.end.summary->score = WeakQuery<int32_t>::Bind<&QuorlanController::Score>(controller);
    parts.end.summary->hasEnded = WeakQuery<bool>::Bind<&QuorlanController::GameEnded>(controller);
    // A won crowd is followed by the next, so that the whole play has voters to win over.
    auto& renewal = parts.game->AddComponent<CrowdRenewal>();
    renewal.controller = controller;
    renewal.generator = *parts.generator;
    parts.controller = &controller;
}

// The world, the HUD and the pause menu as input layers (voters join the world's as they are made), and
// the first-play hint over the title.
void BuildInput(Engine::Scene& scene, Parts& parts) {
    PlayInput input =
        BuildPlayInput(scene, *parts.hud.root, *parts.title, PauseLook(), PAUSE_BUTTON_POSITION, {});
    input.pause->hasPlayEnded =
        Common::Delegate<bool()>::Bind<&QuorlanController::GameEnded>(parts.controller);
    BuildVoterHint(scene, *parts.title);
}

// After the controller, so that it follows the controller's changes in their frame.
void BuildMusic(Engine::Scene& scene, Parts& parts) {
    const auto& sounds = Content::GetVoterSounds();
    auto& music = PlayScreenKit::AddMusic(scene, sounds.titleMusic).Owner().AddComponent<VoterMusicHandler>();
    music.controller = *parts.controller;
    music.mainGameClip = sounds.playMusic;
    music.introOrEndClip = sounds.titleMusic;
}

} // namespace

void VoterScene::Build(Engine::Scene& scene) {
    Parts parts;
    parts.websiteAddress = WebsiteAddress::Configured();
    BuildCrowd(scene, parts, BuildSquare(scene));
    parts.canvas = &AddCanvas(scene).Owner();
    parts.hud = PlayScreenKit::AddHud(scene, *parts.canvas, HUD, Content::GetVoterArt().white,
                                      Content::GetVoterArt().countdownPlate);
    BuildTitleScreen(scene, parts);
    BuildEndScreen(scene, parts);
    const auto& sounds = Content::GetVoterSounds();
    parts.effects =
        &PlayScreenKit::AddSound(scene,
                                 {{std::string(SoundEffectsIds::ENGAGED), sounds.engaged, 0.8f},
                                  {std::string(SoundEffectsIds::CONVERTED), sounds.converted, 1.0f}},
                                 sounds.engaged, MUTE_BUTTON_POSITION);
    BuildFlow(scene, parts);
    BuildInput(scene, parts);
    BuildMusic(scene, parts);
    AddPlayFeedback(scene, *parts.game, *parts.hud.scoreLabel, *parts.hud.countdownLabel, *parts.hud.timeBar,
                    parts.controller->duration, *parts.effects, parts.hud.timeLeftLabel);
}

} // namespace Game
