#include "App/BootScene.h"

#include "App/DeveloperOverlay.h"
#include "App/QuitConfirm.h"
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
#include "Common.Components/UrlOpener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TextAssets.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Content/PorridgeArt.h"
#include "Game/Content/UiArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Content/VoterArt.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/MuteButton.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Voter/VoterScene.h"

namespace App {

namespace {

using Game::SceneBuilding::AddText;
using Game::SceneBuilding::UiElement;
using Game::SceneBuilding::UiRoot;

constexpr const char* PORRIDGE_PROFILE = "Porridge";
constexpr const char* VOTER_PROFILE = "Voter";

BootSettings settings;
Common::SettableOverrideResolver overrideResolver;

} // namespace

// Runs the game the player picks and hides itself; shows itself again when the game is left.
class Chooser : public Engine::Component {
public:
    Engine::Weak<Common::SceneLoadingSystem> loader;
    std::string runningProfile;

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
        Owner().SetActive(false);
        system->Load(profile);
    }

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
    void OnCreated() override { current = Engine::Weak<Chooser>(*this); }

private:
    static inline Engine::Weak<Chooser> current;
};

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
         125,
         {0.93f, 0.45f, 0.25f, 1},
         {{customer.body, {-38, 8}, {100, 147}},
          {customer.happyFace, {-38, 48}, {60, 60}},
          {porridge.logo, {30, -48}, {150, 75}}}},
        {"Choose.Voter",
         "Win the Crowd",
         "Tap the voters\nto win them over",
         -115,
         {0.55f, 0.35f, 0.75f, 1},
         {{voter.megaphone, {-40, 42}, {100, 73}},
          {voters[2][2][0], {-55, -30}, {66, 81}},
          {voters[1][1][0], {0, -36}, {66, 81}},
          {voters[0][3][0], {55, -30}, {66, 81}}}},
    };
    const Engine::Color light{1, 0.98f, 0.92f, 1};
    for (const Card& card : cards) {
        Engine::SceneObject& button = UiElement(scene, chooserObject, card.name, {0, card.y}, {470, 220});
        AddImage(button, voter.button, card.color);
        auto& uiButton = button.AddComponent<Engine::UiButton>();
        if (card.name[7] == 'P') {
            uiButton.Bind<&Chooser::ChoosePorridge>(chooser);
        } else {
            uiButton.Bind<&Chooser::ChooseVoter>(chooser);
        }
        Engine::SceneObject& picture = UiElement(scene, button, "Picture", {-120, 0}, {200, 190});
        AddImage(picture, porridge.panel).raycastTarget = false;
        for (const Part& part : card.picture) {
            AddImage(UiElement(scene, picture, "Part", part.position, part.size), part.sprite).raycastTarget =
                false;
        }
        AddText(UiElement(scene, button, "Caption", {110, 40}, {250, 50}), card.caption, 31, light);
        AddText(UiElement(scene, button, "Line", {110, -28}, {250, 70}), card.line, 23, light, false);
    }
}

// The dialog that asks before the game closes, on a canvas over the chooser's, and the chooser's input
// layers it is pushed on.
void BuildQuitConfirm(Engine::Scene& scene, Engine::SceneObject& boot, Engine::SceneObject& chooserObject,
                      Engine::UiButton& quitButton, Engine::AudioSource& clickSource) {
    const auto& porridge = Game::Content::GetPorridgeArt();
    const Engine::Color dark{0.24f, 0.14f, 0.08f, 1};
    Engine::SceneObject& layers = Game::SceneBuilding::Child(scene, chooserObject, "ChooserLayers");
    auto& chooserLayer = layers.AddComponent<Common::InputLayer>();
    auto& stack = layers.AddComponent<Common::InputLayerStack>();
    stack.initialLayers = {chooserLayer};

    Engine::SceneObject& canvas = UiRoot(scene, "QuitConfirmCanvas", {540, 960});
    auto& dialogCanvas = canvas.AddComponent<Engine::UiCanvas>();
    dialogCanvas.sortOrder = 15;
    dialogCanvas.clickClip = Game::Content::GetUiSounds().click;
    dialogCanvas.clickSource = clickSource;
    Engine::SceneObject& dialog = UiElement(scene, canvas, "QuitConfirm", {0, 0}, {540, 960});
    // The shade takes every press that misses the dialog's buttons.
    AddImage(dialog, {}, {0.1f, 0.05f, 0.02f, 0.55f});
    dialog.AddComponent<Common::InputLayer>().modal = true;
    Engine::SceneObject& panel = UiElement(scene, dialog, "QuitPanel", {0, 20}, {400, 260});
    AddImage(panel, porridge.panel);
    AddText(UiElement(scene, panel, "QuitQuestion", {0, 60}, {360, 80}), "Quit?", 56, dark);
    const Engine::Color light{1, 0.98f, 0.92f, 1};
    auto& yes =
        Game::SceneBuilding::AddButton(scene, panel, "QuitYesButton", "Yes", {-85, -55}, {150, 76},
                                       {0.62f, 0.3f, 0.28f, 1}, {porridge.button, light, 0.45f, 4.0f});
    auto& no = Game::SceneBuilding::AddButton(scene, panel, "QuitNoButton", "No", {85, -55}, {150, 76},
                                              {0.3f, 0.62f, 0.35f, 1}, {porridge.button, light, 0.45f, 4.0f});

    auto& confirm = boot.AddComponent<QuitConfirm>();
    confirm.chooser = chooserObject;
    confirm.dialog = dialog;
    confirm.layers = stack;
    quitButton.Bind<&QuitConfirm::Open>(confirm);
    yes.Bind<&QuitConfirm::Quit>(confirm);
    no.Bind<&QuitConfirm::Close>(confirm);
}

void BuildBoot(Engine::Scene& scene) {
    Engine::SceneObject& boot = scene.CreateObject("Boot");
    boot.AddComponent<Common::Comment>().SetText(
        "Stays open for the whole run: the log, the game variables, the scene loader, the chooser, its "
        "high-score board and the developer overlay. Games are scenes added beside it.");
    boot.AddComponent<Common::HierarchyColor>().color = {0.3f, 0.55f, 0.7f, 1};
    auto& logger = boot.AddComponent<LoggerComponent>();
    logger.loggerName = "Lugaw";

    overrideResolver.SetOverrideId(settings.variablesOverride);
    auto& variables = boot.AddComponent<Common::GameVariables>();
    variables.useStreamingSource = true;
    variables.gameVarXmlPath = "GameVariables.xml";
    variables.overrideResolver = &overrideResolver;
    boot.AddComponent<Common::GameVariablesQuery>().gameVariables = variables;

    // The chooser is built before the loader so that a profile given on the command line hides it.
    Engine::SceneObject& chooserObject = UiRoot(scene, "Chooser", {540, 960});
    chooserObject.AddComponent<Engine::UiCanvas>();
    chooserObject.AddComponent<Engine::UiImage>().color = {0.99f, 0.93f, 0.78f, 1};
    AddText(UiElement(scene, chooserObject, "Title", {0, 380}, {500, 100}), "Lugaw", 84,
            {0.85f, 0.35f, 0.15f, 1});
    AddText(UiElement(scene, chooserObject, "Heading", {0, 305}, {480, 60}), "Pick a game", 40,
            {0.24f, 0.14f, 0.08f, 1});
    chooserObject.AddComponent<Common::Comment>().SetText(
        "Hidden while a game runs; Esc or the developer overlay brings it back. Esc here, or Quit, asks "
        "before the game closes.");
    auto& chooser = chooserObject.AddComponent<Chooser>();
    Chooser::SetCurrent(chooser);
    auto& chooserSound = scene.CreateObject("ChooserSound").AddComponent<Engine::AudioSource>();
    // The chooser's buttons click on a source outside the chooser, which hides itself on a choice.
    chooserObject.GetComponent<Engine::UiCanvas>()->clickClip = Game::Content::GetUiSounds().click;
    chooserObject.GetComponent<Engine::UiCanvas>()->clickSource = chooserSound;
    Game::SceneBuilding::AddMuteButton(scene, chooserObject, {-16, -16}, {1, 1},
                                       {Game::Content::GetUiArt().soundOn, Game::Content::GetUiArt().soundOff,
                                        Game::Content::GetUiSounds().click},
                                       chooserSound);
    BuildGameCards(scene, chooserObject, chooser);

    // High scores, About and Quit, below the games.
    const Engine::Color buttonText{1, 0.98f, 0.92f, 1};
    struct SmallButton {
        const char* name;
        const char* caption;
        Engine::Vector2 position;
        Engine::Color color;
    };
    const SmallButton small[] = {{"ScoresButton", "High scores", {-90, -300}, {0.3f, 0.62f, 0.35f, 1}},
                                 {"AboutButton", "About", {110, -300}, {0.3f, 0.55f, 0.7f, 1}},
                                 {"QuitGameButton", "Quit", {0, -395}, {0.62f, 0.3f, 0.28f, 1}}};
    Engine::UiButton* smallButtons[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        Engine::SceneObject& button = UiElement(scene, chooserObject, small[i].name, small[i].position,
                                                {small[i].name[0] == 'S' ? 200.0f : 160.0f, 70});
        AddImage(button, Game::Content::GetVoterArt().button, small[i].color);
        smallButtons[i] = &button.AddComponent<Engine::UiButton>();
        AddText(UiElement(scene, button, "Caption", {0, 4}, {200, 70}), small[i].caption, 28, buttonText);
    }
    BuildQuitConfirm(scene, boot, chooserObject, *smallButtons[2], chooserSound);
    // About goes through the engine's address check, as the voter game's web-site button does.
    auto& about = smallButtons[1]->Owner().AddComponent<Common::UrlOpener>();
    about.url = std::string(BootScene::ABOUT_URL);
    smallButtons[1]->Bind<&Common::UrlOpener::Open>(about);

    // The board of both games' best plays, over the chooser while it is open.
    Engine::SceneObject& scores = UiElement(scene, chooserObject, "ScorePanel", {0, 0}, {540, 960});
    scores.AddComponent<Engine::UiImage>().color = {0.99f, 0.93f, 0.78f, 1};
    AddText(UiElement(scene, scores, "ScoresHeading", {0, 380}, {480, 70}), "High scores", 48,
            {0.24f, 0.14f, 0.08f, 1});
    Game::ScoreBoard& board =
        Game::ScoreBoardBuilding::AddBoard(scene, scores, "ScoreBoard", {0, 250}, "Porridge");
    const SmallButton tabs[] = {
        {"ScoresFilter.Porridge", "Lugaw Stall", {-110, 300}, {0.93f, 0.45f, 0.25f, 1}},
        {"ScoresFilter.Voter", "Win the Crowd", {110, 300}, {0.55f, 0.35f, 0.75f, 1}},
        {"CloseScoresButton", "Back", {0, -330}, {0.3f, 0.62f, 0.35f, 1}}};
    for (const SmallButton& tab : tabs) {
        Engine::SceneObject& button = UiElement(scene, scores, tab.name, tab.position, {200, 60});
        button.AddComponent<Engine::UiImage>().color = tab.color;
        auto& uiButton = button.AddComponent<Engine::UiButton>();
        AddText(UiElement(scene, button, "Caption", {0, 0}, {200, 60}), tab.caption, 26, buttonText);
        if (tab.name[0] == 'C') {
            uiButton.Bind<&Game::ScoreBoard::Hide>(board);
        } else if (tab.name[13] == 'P') {
            uiButton.Bind<&Game::ScoreBoard::ShowPorridge>(board);
        } else {
            uiButton.Bind<&Game::ScoreBoard::ShowVoter>(board);
        }
    }
    board.panel = scores;
    smallButtons[0]->Bind<&Game::ScoreBoard::Show>(board);
    scores.SetActive(false);

    auto& loader = boot.AddComponent<Common::SceneLoadingSystem>();
    loader.configXml = Engine::TextAssets::Find("LoadProfiles");
    loader.SetShowLoadingTime(settings.showLoadingTime);
    chooser.loader = loader;

    // The developer overlay: hidden until F1, where the game variables allow it.
    Engine::SceneObject& overlay = UiRoot(scene, "DeveloperOverlay", {540, 960});
    overlay.AddComponent<Engine::UiCanvas>().sortOrder = 20;
    Engine::SceneObject& rate =
        UiElement(scene, overlay, "DeveloperFrameRate", {-12, -76}, {140, 40}, {1, 1}, {1, 1});
    rate.AddComponent<Engine::UiImage>().color = {0, 0, 0, 0.6f};
    auto& rateLabel = AddText(UiElement(scene, rate, "DeveloperFrameRate.Text", {0, 0}, {130, 36}), "0", 28,
                              {0.4f, 1, 0.4f, 1});
    rate.AddComponent<Common::FrameRateView>().text = rateLabel;
    auto& gui = overlay.AddComponent<DeveloperOverlay>();
    gui.order = 10;
    gui.loader = loader;
    gui.variables = variables;
    overlay.SetActive(false);
    boot.AddComponent<DeveloperOverlaySwitch>().overlay = overlay;
    if (!settings.profile.empty()) {
        // Chosen on the command line: run it as the chooser would.
        chooser.runningProfile = settings.profile;
        chooserObject.SetActive(false);
        loader.loadProfileToExecute = settings.profile;
    }
}

// What both games share: the frame-rate display, kept only when the variables ask for it.
void BuildShared(Engine::Scene& scene) {
    Engine::SceneObject& canvas = UiRoot(scene, "SharedCanvas", {540, 960});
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
    runtime.RegisterScene(std::string(NAME), &BuildBoot);
    runtime.RegisterScene("Shared", &BuildShared);
    runtime.RegisterScene(std::string(Game::PorridgeScene::NAME), &Game::PorridgeScene::Build);
    runtime.RegisterScene(std::string(Game::VoterScene::NAME), &Game::VoterScene::Build);
}

} // namespace App
