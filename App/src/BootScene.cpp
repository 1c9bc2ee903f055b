#include "App/BootScene.h"

#include "App/AboutPanel.h"
#include "App/DeveloperOverlay.h"
#include "App/QuitConfirm.h"
#include "App/ShellKeys.h"
#include "Common.Components/Comment.h"
#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Common.Components/FrameRateView.h"
#include "Common.Components/GameVariables/DestroyByGameVariable.h"
#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Common.Components/GameVariables/SettableOverrideResolver.h"
#include "Common.Components/HierarchyColor.h"
#include "Common.Components/Input/InputLayer.h"
#include "Common.Components/Input/InputLayerStack.h"
#include "Common.Components/Logger/LoggerComponent.h"
#include "Common.Components/SceneLoading/SceneLoadingSystem.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TextAssets.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiKeyFocus.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Content/PorridgeArt.h"
#include "Game/Content/PorridgeSounds.h"
#include "Game/Content/ScoreArt.h"
#include "Game/Content/SoundSynthesis.h"
#include "Game/Content/UiArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Content/VoterArt.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/MusicSettings.h"
#include "Game/Shared/MuteButton.h"
#include "Game/Shared/Palette.h"
#include "Game/Shared/PauseMenu.h"
#include "Game/Shared/PlayScreenKit.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/ScoreBoardTabs.h"
#include "Game/Shared/SettingsPanel.h"
#include "Game/Voter/VoterScene.h"

#include <array>

namespace App {

namespace {

using Game::SceneBuilding::AddText;
using Game::SceneBuilding::UiElement;
using Game::SceneBuilding::UiRoot;

// These must equal profile names known to the scene loader, and the names the command line's game
// option maps to.
constexpr const char* PORRIDGE_PROFILE = "Porridge";
constexpr const char* VOTER_PROFILE = "Voter";

// Kept at file level because BuildBoot is registered as a plain function that receives only the
// scene. Register has to fill it before the boot scene is built.
BootSettings settings;
// GameVariables keeps a pointer to this resolver, so it must outlive the boot scene; static
// storage gives it that lifetime.
Common::SettableOverrideResolver overrideResolver;

} // namespace

// Runs the game the player picks and hides itself; shows itself again when the game is left.
class Chooser : public Engine::Component {
public:
    Engine::Weak<Common::SceneLoadingSystem> loader;
    std::string runningProfile;
    // The game run last this session, which the high-score screen opens on.
    std::string lastProfile;
    Engine::Weak<Game::ScoreBoardTabs> scores;

    static Chooser* Current() { return current.Get(); }
    // Set by the builder too: a chooser hidden from the start (a game given on the command line) has
    // not been created yet, and going back must still find it.
    static void SetCurrent(Chooser& chooser) { current = Engine::Weak<Chooser>(chooser); }

    void ChoosePorridge() { Choose(PORRIDGE_PROFILE); }
    void ChooseVoter() { Choose(VOTER_PROFILE); }

    void Choose(const std::string& profile) {
        Common::SceneLoadingSystem* system = loader.Get();
        if (!system || !runningProfile.empty()) {
            return;
        }
        runningProfile = profile;
        lastProfile = profile;
        Owner().SetActive(false);
        system->Load(profile);
    }

    void OpenScores() {
        if (Game::ScoreBoardTabs* tabs = scores.Get()) {
            tabs->Open(lastProfile);
        }
    }

    // Returns false when no game runs or the loader is gone, which the window's Back key takes as
    // a request to quit. A profile or scene set that the loader can't find is skipped, and the
    // chooser still comes back.
    bool Back() {
        Common::SceneLoadingSystem* system = loader.Get();
        if (runningProfile.empty() || !system) {
            return false;
        }
        if (const Common::LoadProfile* profile = system->FindProfile(runningProfile)) {
            // Close the profile's scenes, those of its scene sets and its own.
            Engine::Runtime& runtime = Engine::Runtime::Current();
            for (int32_t i = 0; i < profile->SetCount(); ++i) {
                if (const Common::SceneSet* set = system->FindSceneSet(profile->GetSceneSetAt(i))) {
                    for (int32_t s = 0; s < set->Count(); ++s) {
                        runtime.UnloadScene(set->GetAt(s));
                    }
                }
            }
            for (int32_t i = 0; i < profile->SceneCount(); ++i) {
                runtime.UnloadScene(profile->GetSceneAt(i));
            }
        }
        runningProfile.clear();
        Owner().SetActive(true);
        return true;
    }

protected:
    // Publishes this chooser for the static functions of BootScene, which have no other way to
    // reach it. A chooser created later would take its place.
    void OnCreated() override { current = Engine::Weak<Chooser>(*this); }

private:
    static inline Engine::Weak<Chooser> current;
};

// Also returns false when there is no chooser at all, so the caller must treat false as "nothing
// to leave", not as an error.
bool BootScene::BackToChooser() {
    Chooser* chooser = Chooser::Current();
    return chooser && chooser->Back();
}

void BootScene::RunProfile(const std::string& profile) {
    if (Chooser* chooser = Chooser::Current()) {
        chooser->Back();
        chooser->Choose(profile);
    }
}

bool BootScene::IsGameRunning() {
    Chooser* chooser = Chooser::Current();
    return chooser && !chooser->runningProfile.empty();
}

namespace {

using Game::SceneBuilding::AddImage;
namespace Palette = Game::Palette;
namespace Layout = Engine::ReferenceLayout;

const Engine::Color LIGHT = Palette::CREAM_TEXT;
const Engine::Color DARK = Palette::INK;

// A button of the chooser: its object's name, caption, place and tint.
struct ChooserButton {
    const char* name;
    const char* caption;
    Engine::Vector2 position;
    Engine::Color color;
};

// ---- the chooser's layout, in canvas units from the centre ----
constexpr Game::PlayScreenKit::Box TITLE{{0, 380}, {500, 100}};
constexpr Game::PlayScreenKit::Box HEADING{{0, 305}, {480, 60}};
// From the top-right corner.
constexpr Engine::Vector2 MUTE_BUTTON_POSITION{-16, -16};
constexpr Engine::Vector2 CARD_SIZE{470, 220};
constexpr Game::PlayScreenKit::Box CARD_PICTURE{{-120, 0}, {200, 190}};
constexpr Game::PlayScreenKit::Box CARD_CAPTION{{110, 40}, {250, 50}};
constexpr Game::PlayScreenKit::Box CARD_LINE{{110, -28}, {250, 70}};
constexpr float CARD_Y_PORRIDGE = 125;
constexpr float CARD_Y_VOTER = -115;
// High scores, About and Quit, below the games.
constexpr ChooserButton SMALL_BUTTONS[] = {{"ScoresButton", "High scores", {-112, -300}, Palette::LEAF},
                                           {"AboutButton", "About", {-92, -395}, Palette::STEEL},
                                           {"QuitGameButton", "Quit", {92, -395}, Palette::BRICK}};
// Beside High scores, as wide.
constexpr ChooserButton SETTINGS_BUTTON{"SettingsButton", "Settings", {112, -300}, Palette::ORANGE};
// The settings and About panels stand over the chooser, below the quit dialog.
constexpr int32_t SETTINGS_SORT_ORDER = 12;
constexpr int32_t ABOUT_SORT_ORDER = 13;
constexpr float SCORES_BUTTON_WIDTH = 200;
constexpr Engine::Vector2 SMALL_BUTTON_SIZE{160, 70};
constexpr Game::PlayScreenKit::Box SMALL_CAPTION{{0, 4}, {200, 70}};
// The high-score screen: its title, a tab a game over the board in the frame the cards' pictures have,
// and Back, in the chooser's colours and buttons.
constexpr Game::PlayScreenKit::Box SCORES_HEADING{{0, 392}, {500, 90}};
struct ScoreTabLook {
    const char* name;
    const char* game; // the board's game id, which is also the game's load profile
    const char* caption;
    float x;
    Engine::Color color;
    Engine::Color titleColor;
};
constexpr ScoreTabLook SCORE_TABS[] = {
    {"ScoresFilter.Porridge", PORRIDGE_PROFILE, "Lugaw Stall", -120, Palette::ORANGE, Palette::RUST},
    {"ScoresFilter.Voter", VOTER_PROFILE, "Win the Crowd", 120, Palette::PLUM, Palette::PLUM}};
constexpr float SCORE_TAB_Y = 298;
constexpr Engine::Vector2 SELECTED_TAB_SIZE{232, 78};
constexpr Engine::Vector2 OTHER_TAB_SIZE{208, 62};
// Under the selected tab, its tip on the frame's top edge.
constexpr Game::PlayScreenKit::Box TAB_POINTER{{0, 7}, {44, 24}};
constexpr Game::PlayScreenKit::Box SCORES_FRAME{{0, 0}, {500, 500}};
// In the frame, from its centre.
constexpr Game::PlayScreenKit::Box SCORES_GAME_TITLE{{0, 194}, {400, 44}};
constexpr Engine::Vector2 SCORE_BOARD_TOP{0, 166};
constexpr ChooserButton SCORES_BACK{"CloseScoresButton", "Back", {0, -330}, Palette::LEAF};
// The quit dialog's panel and buttons.
constexpr Game::PlayScreenKit::Box QUIT_PANEL{{0, 20}, {400, 260}};
constexpr Game::PlayScreenKit::Box QUIT_QUESTION{{0, 60}, {360, 80}};
constexpr Game::PlayScreenKit::Box QUIT_YES{{-85, -55}, {150, 76}};
constexpr Game::PlayScreenKit::Box QUIT_NO{{85, -55}, {150, 76}};
// The developer overlay's frame rate, from the top-right corner.
constexpr Game::PlayScreenKit::Box DEVELOPER_RATE{{-12, -76}, {140, 40}};
constexpr Engine::Vector2 DEVELOPER_RATE_TEXT{130, 36};

Engine::SceneObject& Element(Engine::Scene& scene, Engine::SceneObject& parent, std::string name,
                             const Game::PlayScreenKit::Box& box) {
    return UiElement(scene, parent, std::move(name), box.position, box.size);
}

// The chooser's cards: each game's picture, drawn from its own art, its name and a line of what it is.
void BuildGameCards(Engine::Scene& scene, Engine::SceneObject& chooserObject, Chooser& chooser) {
    const auto& porridge = Game::Content::GetPorridgeArt();
    const auto& voter = Game::Content::GetVoterArt();
    struct Part {
        Engine::SpriteRef sprite;
        Engine::Vector2 position;
        Engine::Vector2 size;
    };
    struct Card {
        const char* name;
        const char* caption;
        const char* line;
        float y;
        Engine::Color color;
        std::vector<Part> picture;
    };
    const auto& customer = porridge.customers[1];
    // Voters' poses by look and type (types by id: 0 pink, 1 gray, 2 yellow, 3 troll).
    const auto& voters = voter.voters;
    const Card cards[] = {
        {"Choose.Porridge",
         "Lugaw Stall",
         "Fill the bowls,\nserve the orders",
         CARD_Y_PORRIDGE,
         Palette::ORANGE,
         {{customer.body, {-38, 8}, {100, 147}},
          {customer.happyFace, {-38, 48}, {60, 60}},
          {porridge.cardLogo, {30, -48}, {150, 75}}}},
        {"Choose.Voter",
         "Win the Crowd",
         "Tap the voters\nto win them over",
         CARD_Y_VOTER,
         Palette::PLUM,
         {{voter.megaphone, {-40, 42}, {100, 73}},
          {voters[2][2][0], {-55, -30}, {66, 81}},
          {voters[1][1][0], {0, -36}, {66, 81}},
          {voters[0][3][0], {55, -30}, {66, 81}}}},
    };
    for (const Card& card : cards) {
        Engine::SceneObject& button = UiElement(scene, chooserObject, card.name, {0, card.y}, CARD_SIZE);
        AddImage(button, voter.button, card.color);
        auto& uiButton = button.AddComponent<Engine::UiButton>();
        if (card.name[7] == 'P') {
            uiButton.Bind<&Chooser::ChoosePorridge>(chooser);
        } else {
            uiButton.Bind<&Chooser::ChooseVoter>(chooser);
        }
        Engine::SceneObject& picture = Element(scene, button, "Picture", CARD_PICTURE);
        AddImage(picture, porridge.cardPanel).raycastTarget = false;
        for (const Part& part : card.picture) {
            AddImage(UiElement(scene, picture, "Part", part.position, part.size), part.sprite).raycastTarget =
                false;
        }
        AddText(Element(scene, button, "Caption", CARD_CAPTION), card.caption, 31, LIGHT);
        AddText(Element(scene, button, "Line", CARD_LINE), card.line, 23, LIGHT, false);
    }
}

// The dialog that asks before the game closes, on a canvas over the chooser's, and the chooser's input
// layers it is pushed on.
void BuildQuitConfirm(Engine::Scene& scene, Engine::SceneObject& boot, Engine::SceneObject& chooserObject,
                      Engine::UiButton& quitButton, Engine::AudioSource& clickSource) {
    const auto& porridge = Game::Content::GetPorridgeArt();
    Engine::SceneObject& layers = Game::SceneBuilding::Child(scene, chooserObject, "ChooserLayers");
    auto& chooserLayer = layers.AddComponent<Common::InputLayer>();
    auto& stack = layers.AddComponent<Common::InputLayerStack>();
    stack.initialLayers = {chooserLayer};

    Engine::SceneObject& canvas = UiRoot(scene, "QuitConfirmCanvas", Layout::SIZE);
    auto& dialogCanvas = canvas.AddComponent<Engine::UiCanvas>();
    dialogCanvas.sortOrder = 15;
    dialogCanvas.clickClip = Game::Content::GetUiSounds().click;
    dialogCanvas.clickSource = clickSource;
    Engine::SceneObject& dialog = UiElement(scene, canvas, "QuitConfirm", {0, 0}, Layout::SIZE);
    // The shade takes every press that misses the dialog's buttons, and darkens the bars beside it too.
    AddImage(dialog, {}, Palette::WithAlpha(Palette::UMBER, 0.55f)).coversScreen = true;
    dialog.AddComponent<Common::InputLayer>().modal = true;
    Engine::SceneObject& panel = Element(scene, dialog, "QuitPanel", QUIT_PANEL);
    AddImage(panel, porridge.panel);
    AddText(Element(scene, panel, "QuitQuestion", QUIT_QUESTION), "Quit?", 56, DARK);
    const Game::SceneBuilding::ButtonStyle style{porridge.button, LIGHT, 0.45f, 4.0f};
    auto& yes = Game::SceneBuilding::AddButton(scene, panel, "QuitYesButton", "Yes", QUIT_YES.position,
                                               QUIT_YES.size, Palette::BRICK, style);
    auto& no = Game::SceneBuilding::AddButton(scene, panel, "QuitNoButton", "No", QUIT_NO.position,
                                              QUIT_NO.size, Palette::LEAF, style);

    auto& confirm = boot.AddComponent<QuitConfirm>();
    confirm.chooser = chooserObject;
    confirm.dialog = dialog;
    confirm.layers = stack;
    quitButton.Bind<&QuitConfirm::Open>(confirm);
    yes.Bind<&QuitConfirm::Quit>(confirm);
    no.Bind<&QuitConfirm::Close>(confirm);
    no.isDefault = true; // Enter keeps the game
}

// The object that stays for the whole run, with the log and the game variables.
Engine::SceneObject& BuildBootObject(Engine::Scene& scene) {
    Engine::SceneObject& boot = scene.CreateObject("Boot");
    boot.AddComponent<Common::Comment>().SetText(
        "Stays open for the whole run: the log, the game variables, the scene loader, the chooser, its "
        "high-score board and the developer overlay. Games are scenes added beside it.");
    boot.AddComponent<Common::HierarchyColor>().color = Palette::STEEL;
    // First: the focus keys are read before anything of the screens made later.
    boot.AddComponent<Engine::UiKeyFocus>();
    boot.AddComponent<ShellKeys>();
    auto& logger = boot.AddComponent<LoggerComponent>();
    logger.loggerName = "Lugaw";

    overrideResolver.SetOverrideId(settings.variablesOverride);
    auto& variables = boot.AddComponent<Common::GameVariables>();
    variables.useStreamingSource = true;
    variables.gameVarXmlPath = "GameVariables.xml";
    variables.overrideResolver = &overrideResolver;
    boot.AddComponent<Common::GameVariablesQuery>().gameVariables = variables;
    return boot;
}

// The chooser's screen: its title, the mute button and the game cards; its buttons click through
// `sound`, a source outside the chooser, which hides itself on a choice.
Chooser& BuildChooser(Engine::Scene& scene, Engine::SceneObject& chooserObject, Engine::AudioSource*& sound) {
    chooserObject.AddComponent<Engine::UiCanvas>();
    // On a screen of another shape the chooser's cream runs on to the screen's edges.
    auto& backdrop = chooserObject.AddComponent<Engine::UiImage>();
    backdrop.color = Palette::CREAM;
    backdrop.coversScreen = true;
    AddText(Element(scene, chooserObject, "Title", TITLE), "Lugaw", 84, Palette::RUST);
    AddText(Element(scene, chooserObject, "Heading", HEADING), "Pick a game", 40, DARK);
    chooserObject.AddComponent<Common::Comment>().SetText(
        settings.canQuit
            ? "Hidden while a game runs; Esc or the developer overlay brings it back. Esc here, or "
              "Quit, asks before the game closes."
            : "Hidden while a game runs; Esc or the developer overlay brings it back. No Quit: a "
              "page is not closed from inside.");
    auto& chooser = chooserObject.AddComponent<Chooser>();
    Chooser::SetCurrent(chooser);
    auto& chooserSound = scene.CreateObject("ChooserSound").AddComponent<Engine::AudioSource>();
    chooserObject.GetComponent<Engine::UiCanvas>()->clickClip = Game::Content::GetUiSounds().click;
    chooserObject.GetComponent<Engine::UiCanvas>()->clickSource = chooserSound;
    Game::SceneBuilding::AddMuteButton(scene, chooserObject, MUTE_BUTTON_POSITION, {1, 1},
                                       {Game::Content::GetUiArt().soundOn, Game::Content::GetUiArt().soundOff,
                                        Game::Content::GetUiSounds().click},
                                       chooserSound);
    BuildGameCards(scene, chooserObject, chooser);
    sound = &chooserSound;
    return chooser;
}

// High scores, About and Quit, below the games.
std::array<Engine::UiButton*, 3> BuildChooserButtons(Engine::Scene& scene,
                                                     Engine::SceneObject& chooserObject) {
    std::array<Engine::UiButton*, 3> buttons{};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ChooserButton& small = SMALL_BUTTONS[i];
        const Engine::Vector2 size = small.name[0] == 'S'
                                         ? Engine::Vector2{SCORES_BUTTON_WIDTH, SMALL_BUTTON_SIZE.y}
                                         : SMALL_BUTTON_SIZE;
        Engine::SceneObject& button = UiElement(scene, chooserObject, small.name, small.position, size);
        AddImage(button, Game::Content::GetVoterArt().button, small.color);
        buttons[i] = &button.AddComponent<Engine::UiButton>();
        AddText(Element(scene, button, "Caption", SMALL_CAPTION), small.caption, 28, LIGHT);
    }
    return buttons;
}

// The settings panel, opened by the chooser's own settings button.
void BuildChooserSettings(Engine::Scene& scene, Engine::SceneObject& chooserObject) {
    const auto& porridge = Game::Content::GetPorridgeArt();
    const Game::SceneBuilding::ButtonStyle style{porridge.button, LIGHT, 0.42f, 4.0f};
    Game::SettingsPanel& panel = Game::SceneBuilding::AddSettingsPanel(
        scene, SETTINGS_SORT_ORDER,
        {porridge.white, porridge.panel, style, DARK, Palette::WithAlpha(Palette::UMBER, 0.55f),
         Palette::LEAF, Palette::WithAlpha(DARK, 0.25f)});
    Game::SceneBuilding::AddSettingsButton(scene, chooserObject, SETTINGS_BUTTON.position,
                                           {SCORES_BUTTON_WIDTH, SMALL_BUTTON_SIZE.y}, SETTINGS_BUTTON.color,
                                           {Game::Content::GetVoterArt().button, LIGHT, 0.4f, 3.0f}, panel);
}

// The calm tune plays while the chooser shows, and stops while a game runs. It is the porridge game's, and
// the first frame does not wait for that game's sounds to be made: the tune is taken on the frame after
// it (the browser starts sound only on the player's first tap anyway).
class ChooserMusic : public Engine::Component {
public:
    Engine::Weak<Engine::AudioSource> source;

protected:
    void OnEnabled() override {
        if (Engine::AudioSource* audio = source.Get(); audio && audio->clip) {
            audio->Play();
        }
    }
    void OnDisabled() override {
        if (Engine::AudioSource* audio = source.Get()) {
            audio->Stop();
        }
    }
    void OnFirstFrame() override { firstFrame = Engine::Time::FrameCount(); }
    void OnFrame() override {
        Engine::AudioSource* audio = source.Get();
        if (!audio || audio->clip || Engine::Time::FrameCount() <= firstFrame) {
            return;
        }
        audio->clip = Game::Content::GetPorridgeSounds().introOrEndMusic;
        audio->Play();
    }

private:
    int64_t firstFrame = 0;
};

void AddChooserMusic(Engine::SceneObject& chooserObject) {
    auto& music = chooserObject.AddComponent<Engine::AudioSource>();
    music.loop = true;
    Game::SceneBuilding::FollowVolumeSetting(music, Game::MUSIC_VOLUME, true);
    chooserObject.AddComponent<ChooserMusic>().source = music;
}

// Once the first frame is shown, the sounds its screen did not need (the other game's) are made in the
// background, so that the game chosen later opens without waiting for them.
class LaterSounds : public Engine::Component {
protected:
    void OnFirstFrame() override { firstFrame = Engine::Time::FrameCount(); }
    void OnFrame() override {
        if (Engine::Time::FrameCount() > firstFrame) {
            Game::Content::SynthesiseInBackground(
                {Game::Content::SoundSet::Porridge, Game::Content::SoundSet::Voter});
            SetEnabled(false);
        }
    }

private:
    int64_t firstFrame = 0;
};

// The board of both games' best plays, over the chooser while it is open, on the game last run.
void BuildScorePanel(Engine::Scene& scene, Engine::SceneObject& chooserObject, Chooser& chooser,
                     Engine::UiButton& scoresButton) {
    const auto& porridge = Game::Content::GetPorridgeArt();
    const auto& buttonSprite = Game::Content::GetVoterArt().button;
    Engine::SceneObject& scores = UiElement(scene, chooserObject, "ScorePanel", {0, 0}, Layout::SIZE);
    scores.AddComponent<Engine::UiImage>().color = Palette::CREAM;
    AddText(Element(scene, scores, "ScoresHeading", SCORES_HEADING), "High scores", 64, Palette::RUST);
    Engine::SceneObject& frame = Element(scene, scores, "ScoresFrame", SCORES_FRAME);
    AddImage(frame, porridge.panel);
    auto& title = AddText(Element(scene, frame, "ScoresGameTitle", SCORES_GAME_TITLE), "", 30, DARK);
    Game::ScoreBoard& board =
        Game::ScoreBoardBuilding::AddBoard(scene, frame, "ScoreBoard", SCORE_BOARD_TOP, PORRIDGE_PROFILE);
    board.panel = scores;

    auto& tabs = scores.AddComponent<Game::ScoreBoardTabs>();
    tabs.board = board;
    tabs.title = title;
    tabs.selectedSize = SELECTED_TAB_SIZE;
    tabs.otherSize = OTHER_TAB_SIZE;
    tabs.selectedFontSize = 26;
    tabs.otherFontSize = 22;
    tabs.selectedCaption = LIGHT;
    tabs.otherCaption = DARK;
    tabs.paleGround = Palette::CREAM;
    for (const ScoreTabLook& look : SCORE_TABS) {
        Engine::SceneObject& button =
            UiElement(scene, scores, look.name, {look.x, SCORE_TAB_Y}, SELECTED_TAB_SIZE);
        auto& face = AddImage(button, buttonSprite, look.color);
        auto& tab = button.AddComponent<Game::ScoreBoardTab>();
        tab.tabs = tabs;
        tab.game = look.game;
        button.AddComponent<Engine::UiButton>().Bind<&Game::ScoreBoardTab::Select>(tab);
        auto& caption =
            AddText(UiElement(scene, button, "Caption", {0, 3}, SELECTED_TAB_SIZE), look.caption, 26, LIGHT);
        Engine::SceneObject& pointer = UiElement(scene, button, "Selected", TAB_POINTER.position,
                                                 TAB_POINTER.size, {0.5f, 0.0f}, {0.5f, 1.0f});
        AddImage(pointer, Game::Content::GetScoreArt().tabPointer, look.color).raycastTarget = false;
        tabs.tabs.push_back({look.game, look.caption, look.color, look.titleColor,
                             *button.GetComponent<Engine::UiRect>(), face, caption, pointer});
    }
    auto& back = Game::SceneBuilding::AddButton(
        scene, scores, SCORES_BACK.name, SCORES_BACK.caption, SCORES_BACK.position,
        {SCORES_BUTTON_WIDTH, SMALL_BUTTON_SIZE.y}, SCORES_BACK.color, {buttonSprite, LIGHT, 0.4f, 3.0f});
    back.Bind<&Game::ScoreBoard::Hide>(board);
    back.isDefault = true;
    back.isCancel = true;
    chooser.scores = tabs;
    scoresButton.Bind<&Chooser::OpenScores>(chooser);
    scores.SetActive(false);
}

// The developer overlay: hidden until F1, where the game variables allow it.
void BuildDeveloperOverlay(Engine::Scene& scene, Engine::SceneObject& boot,
                           Common::SceneLoadingSystem& loader, Common::GameVariables& variables) {
    Engine::SceneObject& overlay = UiRoot(scene, "DeveloperOverlay", Layout::SIZE);
    overlay.AddComponent<Engine::UiCanvas>().sortOrder = 20;
    Engine::SceneObject& rate = UiElement(scene, overlay, "DeveloperFrameRate", DEVELOPER_RATE.position,
                                          DEVELOPER_RATE.size, {1, 1}, {1, 1});
    rate.AddComponent<Engine::UiImage>().color = {0, 0, 0, 0.6f};
    auto& rateLabel = AddText(UiElement(scene, rate, "DeveloperFrameRate.Text", {0, 0}, DEVELOPER_RATE_TEXT),
                              "0", 28, {0.4f, 1, 0.4f, 1});
    rate.AddComponent<Common::FrameRateView>().text = rateLabel;
    auto& gui = overlay.AddComponent<DeveloperOverlay>();
    gui.order = 10;
    gui.loader = loader;
    gui.variables = variables;
    overlay.SetActive(false);
    boot.AddComponent<DeveloperOverlaySwitch>().overlay = overlay;
}

void BuildBoot(Engine::Scene& scene) {
    Engine::SceneObject& boot = BuildBootObject(scene);
    auto& variables = *boot.GetComponent<Common::GameVariables>();
    // The chooser is built before the loader so that a profile given on the command line hides it.
    Engine::SceneObject& chooserObject = UiRoot(scene, "Chooser", Layout::SIZE);
    Engine::AudioSource* chooserSound = nullptr;
    Chooser& chooser = BuildChooser(scene, chooserObject, chooserSound);
    const std::array<Engine::UiButton*, 3> buttons = BuildChooserButtons(scene, chooserObject);
    BuildQuitConfirm(scene, boot, chooserObject, *buttons[2], *chooserSound);
    if (!settings.canQuit) {
        // A page is not closed from inside: Quit is built but never shown and nothing asks, so that a
        // script plays the same scenes on the page as on the desktop.
        buttons[2]->Owner().SetActive(false);
        boot.GetComponent<QuitConfirm>()->asks = false;
    }
    BuildAboutPanel(scene, chooserObject, *buttons[1], ABOUT_SORT_ORDER);
    BuildChooserSettings(scene, chooserObject);
    // Last, so that it stands over every button of the chooser.
    BuildScorePanel(scene, chooserObject, chooser, *buttons[0]);
    AddChooserMusic(chooserObject);

    auto& loader = boot.AddComponent<Common::SceneLoadingSystem>();
    loader.configXml = Engine::TextAssets::Find("LoadProfiles");
    loader.SetShowLoadingTime(settings.showLoadingTime);
    chooser.loader = loader;
    BuildDeveloperOverlay(scene, boot, loader, variables);
    if (settings.soundsInBackground) {
        boot.AddComponent<LaterSounds>();
    }
    if (!settings.profile.empty()) {
        // Chosen on the command line: run it as the chooser would.
        chooser.runningProfile = settings.profile;
        chooser.lastProfile = settings.profile;
        chooserObject.SetActive(false);
        loader.loadProfileToExecute = settings.profile;
    }
}

// What both games share: the frame-rate display, kept only when the variables ask for it.
void BuildShared(Engine::Scene& scene) {
    Engine::SceneObject& canvas = UiRoot(scene, "SharedCanvas", Layout::SIZE);
    canvas.AddComponent<Engine::UiCanvas>().sortOrder = 10;
    // The bottom-left corner: the HUD's plates fill the top of both games.
    Engine::SceneObject& frameRate = UiElement(scene, canvas, "FrameRate", {-232, -463}, {70, 30});
    Game::SceneBuilding::AddImage(frameRate, nullptr, {1, 1, 1, 0.6f}).raycastTarget = false;
    auto& label = AddText(frameRate, "0", 22, {0.1f, 0.1f, 0.1f, 0.8f});
    frameRate.AddComponent<Common::FrameRateView>().text = label;
    auto& destroy = canvas.AddComponent<Common::DestroyByGameVariable>();
    destroy.gameVariableId = "ShowFrameRate";
    destroy.targets.push_back(frameRate);
}

} // namespace

void BootScene::Register(Engine::Runtime& runtime, const BootSettings& bootSettings) {
    settings = bootSettings;
    Game::PauseMenu::SetQuitToMenu([] { BackToChooser(); });
    runtime.RegisterScene(std::string(NAME), &BuildBoot);
    runtime.RegisterScene("Shared", &BuildShared);
    runtime.RegisterScene(std::string(Game::PorridgeScene::NAME), &Game::PorridgeScene::Build);
    runtime.RegisterScene(std::string(Game::VoterScene::NAME), &Game::VoterScene::Build);
}

} // namespace App
