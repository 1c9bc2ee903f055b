/*
 * Builds the parts that play screens have in common: camera, HUD, end screen, home buttons, sound,
 * music and the flow object. Each function creates scene objects, wires their components and hands
 * back references or a struct of pointers to them. The parts lean on each other: MakeEndSlide's
 * clips address the end screen's children by name, and AddSound prepares the click dispatcher that
 * AddPlayFeedback looks for. The callers start the slides and fill in the labels' values.
 */
#include "Game/Shared/PlayScreenKit.h"

#include "Common.Components/Comment.h"
#include "Common.Components/HierarchyColor.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Ui/UiAnimation.h"
#include "Engine/Ui/UiCanvas.h"
#include "Game/Content/BarBackdrop.h"
#include "Game/Content/UiArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Shared/LetterboxFill.h"
#include "Game/Shared/MusicSettings.h"
#include "Game/Shared/MuteButton.h"
#include "Game/Shared/Palette.h"
#include "Game/Shared/PauseMenu.h"
#include "Game/Shared/PlayFeedbackBuilding.h"
#include "Game/Shared/PlayInputBuilding.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/SettingsPanel.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/ZoomPunch.h"

#include <memory>
#include <string>
#include <utility>

namespace Game::PlayScreenKit {

namespace {

using namespace SceneBuilding;

// What a home button runs.
class HomeLink : public Engine::Component {
public:
    void Go() { PauseMenu::GoToMenu(); }
};
using Engine::SceneObject;
using Engine::Vector2;

constexpr Vector2 TOP_LEFT{0, 1};
constexpr Vector2 TOP_RIGHT{1, 1};
// The game's best stands right of the score, where the name row's "Save" ends, so that both panels'
// frames leave it room and a score of three figures leaves it clear.
constexpr Vector2 BEST_LABEL_SIZE{100, 64};
// The label covers x 100 to 200 and the score's box, 300 wide around 0, reaches to 150. The boxes
// overlap by 50, so it is the short figures that keep the two texts apart.
constexpr float BEST_LABEL_X = 150.0f;

// The corner is both the anchor in the parent and the element's own pivot, so box.position is the
// gap between the two matching corners. At TOP_RIGHT an x of -20 leaves 20 units free at the right
// edge.
SceneObject& FromCorner(Engine::Scene& scene, SceneObject& parent, std::string name, const Box& box,
                        Vector2 corner) {
    return UiElement(scene, parent, std::move(name), box.position, box.size, corner, corner);
}

Engine::UiText& LeftText(SceneObject& object, std::string text, float fontSize, Engine::Color color) {
    auto& label = AddText(object, std::move(text), fontSize, color);
    label.alignment = Engine::UiText::Alignment::Left;
    return label;
}

// Plates behind the HUD keep it readable over the world; taps go through them.
void AddPlate(Engine::Scene& scene, SceneObject& hud, std::string name, const Box& box, Vector2 corner,
              const HudLayout& layout, const Engine::SpriteRef& white) {
    AddImage(FromCorner(scene, hud, std::move(name), box, corner), white, layout.plateColor).raycastTarget =
        false;
}

// Makes one direction of the slide. Both directions use the same two end points and the same
// length, so the out clip begins exactly where the in clip stops. The tracks find their targets by
// name, so layout.panelName and "Shade" must match the children that AddEndScreen creates.
Engine::AnimationClipRef EndSlideClip(const char* clipName, const EndScreenLayout& layout, bool in,
                                      bool showsOnlyInView) {
    const char* panelName = layout.panelName;
    // One whole reference height above the resting place: with a panelY of 20 and a height of 1000
    // the panel would travel between 1020 and 20.
    const float offScreen = layout.panelY + Engine::ReferenceLayout::SIZE.y;
    const float from = in ? offScreen : layout.panelY;
    const float to = in ? layout.panelY : offScreen;
    const float alphaFrom = in ? 0.0f : SHADE_ALPHA;
    const float alphaTo = in ? SHADE_ALPHA : 0.0f;
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->name = clipName;
    clip->length = END_SLIDE_SECONDS;
    clip->tracks.push_back(
        {panelName, &Engine::UiAnimation::AnchoredPositionY, {{0.0f, from}, {END_SLIDE_SECONDS, to}}});
    clip->tracks.push_back(
        {"Shade", &Engine::UiAnimation::Alpha, {{0.0f, alphaFrom}, {END_SLIDE_SECONDS, alphaTo}}});
    // The key a thousandth of a second before the end holds the panel active through the slide
    // out, and the last key then switches it off. Sliding in, every key is 1, which also wakes a
    // panel that an earlier slide out left inactive.
    if (showsOnlyInView) {
        clip->tracks.push_back(
            {panelName,
             &Engine::AnimationClip::Active,
             {{0.0f, 1.0f}, {END_SLIDE_SECONDS - 0.001f, 1.0f}, {END_SLIDE_SECONDS, in ? 1.0f : 0.0f}}});
    }
    return clip;
}

} // namespace

Engine::Camera& AddGameCamera(Engine::Scene& scene, Engine::Color background,
                              Common::Signal::Signal& punchTrigger, const Engine::Sprite& backdrop) {
    auto& camera = AddMainCamera(scene, background);
    auto& punch = camera.Owner().AddComponent<ZoomPunch>();
    // This relies on AddMainCamera having put an OrthographicCamera on the same object.
    punch.orthoCamera = *camera.Owner().GetComponent<OrthographicCamera>();
    // The punch keeps the signal's address, so the signal has to outlive the camera's object.
    punch.trigger = &punchTrigger;
    // The rest size is the main camera's own size, so a punch starts from and returns to the
    // normal view.
    punch.restSize = MAIN_CAMERA_SIZE;
    // After the camera's fitting, so that the bars are drawn where this frame's fit leaves them.
    const Content::BarBackdrop& bars = Content::GetBarBackdrop(backdrop);
    auto& fill = camera.Owner().AddComponent<LetterboxFill>();
    fill.camera = camera;
    fill.sides = bars.sides;
    fill.ends = bars.ends;
    return camera;
}

SceneObject& AddScreen(Engine::Scene& scene, SceneObject& parent, std::string name) {
    return UiElement(scene, parent, std::move(name), {0, 0}, Engine::ReferenceLayout::SIZE);
}

// Builds the HUD under one root, so that showing or hiding the root takes the plates, labels and
// bar with it. The plates are added first and the texts after them. The returned pointers stay
// good only while the scene keeps these objects.
Hud AddHud(Engine::Scene& scene, SceneObject& canvas, const HudLayout& layout, const Engine::SpriteRef& white,
           const Engine::SpriteRef& countdownPlate) {
    Hud hud;
    hud.root = &AddScreen(scene, canvas, "Hud");
    SceneObject& root = *hud.root;
    AddPlate(scene, root, "ScorePlate", layout.scorePlate, TOP_LEFT, layout, white);
    AddPlate(scene, root, "TimePlate", layout.timePlate, TOP_RIGHT, layout, white);
    // A null caption leaves the time plate without a heading.
    if (layout.timeCaption != nullptr) {
        LeftText(FromCorner(scene, root, "TimeCaption", layout.timeCaptionBox, TOP_RIGHT), layout.timeCaption,
                 24, layout.textColor);
    }
    LeftText(FromCorner(scene, root, "ScoreCaption", layout.scoreCaptionBox, TOP_LEFT), layout.scoreCaption,
             26, layout.textColor);
    hud.scoreLabel = &LeftText(FromCorner(scene, root, "ScoreLabel", layout.scoreLabel, TOP_LEFT), "0", 56,
                               layout.textColor);
    auto& timeBar =
        FromCorner(scene, root, "TimeBar", layout.timeBar, TOP_RIGHT).AddComponent<Engine::UiSlider>();
    timeBar.backgroundColor = layout.timeBarEmpty;
    // PlayTimeCues reads this fill at its creation as the calm colour and goes back to it when the
    // hurry is over, so it has to be set by then.
    timeBar.fillColor = layout.timeBarFill;
    hud.timeBar = &timeBar;
    // The starting text has the same "m:ss" form that PlayTimeCues writes later.
    hud.timeLeftLabel = &AddText(FromCorner(scene, root, "TimeLeft", layout.timeLeft, TOP_RIGHT), "0:00", 28,
                                 layout.textColor);
    hud.timeLeftLabel->alignment = Engine::UiText::Alignment::Right;
    // The countdown stands on a plate of its own, so that it reads as over everything of the play.
    SceneObject& countdown = UiElement(scene, root, "CountdownLabel", layout.countdownPosition, {200, 200});
    // Plate and text are on the same object, so they appear and vanish together.
    AddImage(countdown, countdownPlate).raycastTarget = false;
    hud.countdownLabel = &AddText(countdown, "3", 100, layout.countdownColor);
    // Hidden, the "3" does not count as a countdown for PlayTimeCues, which beeps only once the
    // label is active.
    countdown.SetActive(false);
    return hud;
}

Engine::UiButton& AddHomeButton(Engine::Scene& scene, SceneObject& parent, const Box& box, Engine::Color tint,
                                const ButtonStyle& buttons) {
    auto& button = AddButton(scene, parent, "HomeButton", "Menu", box.position, box.size, tint, buttons);
    // The link sits on the button's own object, so the bound target goes when the button goes.
    button.Bind<&HomeLink::Go>(button.Owner().AddComponent<HomeLink>());
    return button;
}

// The style comes in by value: the smaller or larger caption set here stays with this button and
// leaves the caller's style as it was.
Engine::UiButton& AddTitleHomeButton(Engine::Scene& scene, SceneObject& parent, Vector2 position,
                                     Engine::Color tint, ButtonStyle buttons) {
    buttons.captionScale = TITLE_HOME_CAPTION_SCALE;
    return AddHomeButton(scene, parent, {position, TITLE_HOME_SIZE}, tint, buttons);
}

// Builds the card in its hidden state, with the shade clear and the panel at the start of the
// slide in. The slide must come from MakeEndSlide with the same layout, since its clips carry that
// layout's panel name and height. Nothing is played here; the caller starts a clip through the
// returned slide.
EndScreen AddEndScreen(Engine::Scene& scene, SceneObject& canvas, const EndScreenLayout& layout,
                       const char* game, std::function<int32_t()> score, const EndSlide& slide,
                       const Engine::SpriteRef& white, const Engine::SpriteRef& panelSprite,
                       const ButtonStyle& buttons) {
    EndScreen end;
    end.root = &AddScreen(scene, canvas, layout.rootName);
    // Over the bars beside the picture too, so that the whole screen dims as the card comes in.
    auto& shade =
        AddImage(AddScreen(scene, *end.root, "Shade"), white, Palette::WithAlpha(layout.shadeColor, 0.0f));
    // The shade only dims: presses go through it to whatever lies below.
    shade.raycastTarget = false;
    shade.coversScreen = true;
    // The panel holds the score, the name entry and the game's high-score board.
    end.panel = &UiElement(scene, *end.root, layout.panelName,
                           {0, layout.panelY + Engine::ReferenceLayout::SIZE.y}, layout.panelSize);
    // The panel was placed at the very height where the in clip begins, so it does not jump when
    // the slide starts.
    SceneObject& panel = *end.panel;
    AddImage(panel, panelSprite);
    AddText(UiElement(scene, panel, "Heading", {0, layout.headingY}, {400, 60}), "Time's up!", 48,
            layout.textColor);
    AddText(UiElement(scene, panel, layout.captionName, {0, layout.captionY}, {400, 34}), layout.caption, 28,
            layout.textColor, false);
    end.scoreLabel = &AddText(UiElement(scene, panel, layout.scoreName, {0, layout.scoreY}, {300, 80}), "0",
                              72, layout.scoreColor);
    // The game's best beside the score.
    const Vector2 bestAt{BEST_LABEL_X, layout.scoreY};
    auto& bestLabel = AddText(UiElement(scene, panel, "BestLabel", bestAt, BEST_LABEL_SIZE), "Best\n0", 26,
                              layout.textColor);
    // The board comes before the name entry because the submitter is built with a reference to it.
    ScoreBoard& board =
        ScoreBoardBuilding::AddBoard(scene, panel, "EndScoreBoard", {0, layout.boardTop}, game);
    board.openAtStart = true;
    // The score callback is moved into the submitter and must not be used below this point.
    end.submitter = &ScoreBoardBuilding::AddNameEntry(scene, panel, {0, layout.nameEntryY}, board, game,
                                                      std::move(score), buttons, layout.nameEntryTint);
    // The board's name field also keeps the input processors still while the player types.
    end.nameEntry = &AddNameEntry(scene, *end.submitter->nameField.Get(), {184, 40}, layout.textColor);
    end.playAgain = &AddButton(scene, panel, "PlayAgainButton", "Play again", layout.playAgain.position,
                               layout.playAgain.size, layout.playAgainTint, buttons);
    end.playAgain->isDefault = true;
    end.home = &AddHomeButton(scene, panel, layout.home, layout.homeTint, buttons);
    // The summary is added last, as it refers to the labels and the submitter made above. It sits
    // on the root, not on the panel, which a slide with showsOnlyInView switches off.
    auto& summary = end.root->AddComponent<EndScreenSummary>();
    summary.game = game;
    summary.scoreLabel = *end.scoreLabel;
    summary.scorePop = end.scoreLabel->Owner().AddComponent<UiPop>();
    summary.bestLabel = bestLabel;
    summary.bestPop = bestLabel.Owner().AddComponent<UiPop>();
    summary.submitter = *end.submitter;
    // This is the colour the best label was built with; the other is the one the score already
    // has.
    summary.bestColor = layout.textColor;
    summary.newBestColor = layout.scoreColor;
    end.summary = &summary;
    end.slide = &end.root->AddComponent<Engine::Animation>();
    end.slide->AddClip(slide.in);
    end.slide->AddClip(slide.out);
    return end;
}

// Both clips must get the same showsOnlyInView: an out clip that switches the panel off needs an
// in clip that switches it on again.
EndSlide MakeEndSlide(const char* inClip, const char* outClip, const EndScreenLayout& layout,
                      bool showsOnlyInView) {
    return {EndSlideClip(inClip, layout, true, showsOnlyInView),
            EndSlideClip(outClip, layout, false, showsOnlyInView)};
}

// Builds the one object that holds the effects' source, their table and the click dispatcher, and
// a canvas with the mute button. Returning the source lets AddPlayFeedback reach the dispatcher
// through its owner.
Engine::AudioSource& AddSound(Engine::Scene& scene, std::vector<SoundEffectEntry> effects,
                              const Engine::AudioClipRef& pauseOpen, Vector2 mutePosition) {
    SceneObject& object = scene.CreateObject("SoundEffects");
    auto& source = object.AddComponent<Engine::AudioSource>();
    FollowVolumeSetting(source, 1.0f, false);
    auto& manager = object.AddComponent<SoundEffectManager>();
    // The caller's rows come first, then the pause menu's opening sound, then the play cues.
    // PauseMenu::Open asks for its sound by the same OPEN_SOUND id.
    manager.soundEffects = std::move(effects);
    manager.soundEffects.push_back({std::string(PauseMenu::OPEN_SOUND), pauseOpen, 0.7f});
    AppendPlayCueSounds(manager.soundEffects);
    // What the screens' buttons ask for when they are clicked (GiveButtonsClicks).
    object.AddComponent<PlaySoundEffectDispatcher>().soundEffectId = std::string(SoundEffectsIds::CLICK);

    SceneObject& canvas = scene.CreateObject("MuteCanvas");
    canvas.AddComponent<Engine::UiCanvas>().sortOrder = 5;
    AddRect(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, Engine::ReferenceLayout::SIZE);
    MuteToggle& toggle = AddMuteButton(
        scene, canvas, mutePosition, TOP_RIGHT,
        {Content::GetUiArt().soundOn, Content::GetUiArt().soundOff, Content::GetUiSounds().click}, source);
    // The toggle uses the same click id as the dispatcher above, whose clip AppendPlayCueSounds
    // put in the table.
    toggle.clickSoundId = std::string(SoundEffectsIds::CLICK);
    return source;
}

Engine::AudioSource& AddMusic(Engine::Scene& scene, const Engine::AudioClipRef& titleClip) {
    auto& source = scene.CreateObject("Music").AddComponent<Engine::AudioSource>();
    source.loop = true;
    source.volume = MUSIC_VOLUME;
    source.crossFadeSeconds = MUSIC_CROSS_FADE_SECONDS;
    // The same MUSIC_VOLUME as set above goes in as the level that the setting works from.
    FollowVolumeSetting(source, MUSIC_VOLUME, true);
    // The title screen has the calm tune until the first play starts.
    source.clip = titleClip;
    source.playOnStart = true;
    return source;
}

// The object gets no game logic here, just its note and colour; AddPlayFeedback takes such a flow
// object to hold the cues.
SceneObject& AddFlowObject(Engine::Scene& scene, const char* comment) {
    SceneObject& game = scene.CreateObject("Game");
    game.AddComponent<Common::Comment>().SetText(comment);
    game.AddComponent<Common::HierarchyColor>().color = Palette::ORANGE;
    return game;
}

} // namespace Game::PlayScreenKit
