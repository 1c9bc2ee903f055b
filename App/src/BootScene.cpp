#include "App/BootScene.h"

#include "App/DeveloperOverlay.h"
#include "Common.Components/Comment.h"
#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Common.Components/Dummy.h"
#include "Common.Components/FrameRateView.h"
#include "Common.Components/GameVariables/DestroyByGameVariable.h"
#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Common.Components/GameVariables/SettableOverrideResolver.h"
#include "Common.Components/HierarchyColor.h"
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
#include "Game/Content/UiArt.h"
#include "Game/Content/UiSounds.h"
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

// Plays the chooser's click on a source outside the chooser, which hides itself on a choice.
class ClickSound : public Engine::Component {
public:
    Engine::Weak<Engine::AudioSource> source;
    Engine::AudioClipRef clip;

    void Play() {
        if (Engine::AudioSource* audio = source.Get()) {
            audio->PlayOneShot(clip);
        }
    }
};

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
    AddText(UiElement(scene, chooserObject, "Heading", {0, 260}, {480, 90}), "Pick a game", 56,
            {0.24f, 0.14f, 0.08f, 1});
    chooserObject.AddComponent<Common::Comment>().SetText(
        "Hidden while a game runs; Esc or the developer overlay brings it back.");
    // Keeps the room of the banner that will go above the heading; gone at creation.
    UiElement(scene, chooserObject, "BannerPlaceholder", {0, 400}, {480, 80}).AddComponent<Common::Dummy>();
    auto& chooser = chooserObject.AddComponent<Chooser>();
    Chooser::SetCurrent(chooser);
    auto& chooserSound = scene.CreateObject("ChooserSound").AddComponent<Engine::AudioSource>();
    auto& click = boot.AddComponent<ClickSound>();
    click.source = chooserSound;
    click.clip = Game::Content::GetUiSounds().click;
    Game::SceneBuilding::AddMuteButton(scene, chooserObject, {-16, -16}, {1, 1},
                                       {Game::Content::GetUiArt().soundOn, Game::Content::GetUiArt().soundOff,
                                        Game::Content::GetUiSounds().click},
                                       chooserSound);
    struct Choice {
        const char* name;
        const char* caption;
        float y;
        Engine::Color color;
        void (Chooser::*choose)();
    };
    const Choice choices[] = {
        {"Choose.Porridge", "Lugaw Stall", 60, {0.93f, 0.45f, 0.25f, 1}, &Chooser::ChoosePorridge},
        {"Choose.Voter", "Win the Crowd", -90, {0.55f, 0.35f, 0.75f, 1}, &Chooser::ChooseVoter},
    };
    for (const Choice& choice : choices) {
        Engine::SceneObject& button = UiElement(scene, chooserObject, choice.name, {0, choice.y}, {340, 110});
        button.AddComponent<Engine::UiImage>().color = choice.color;
        auto& uiButton = button.AddComponent<Engine::UiButton>();
        uiButton.Bind<&ClickSound::Play>(click);
        if (choice.choose == &Chooser::ChoosePorridge) {
            uiButton.Bind<&Chooser::ChoosePorridge>(chooser);
        } else {
            uiButton.Bind<&Chooser::ChooseVoter>(chooser);
        }
        AddText(UiElement(scene, button, "Caption", {0, 0}, {340, 110}), choice.caption, 40,
                {1, 0.98f, 0.92f, 1});
    }

    // High scores and About, below the games.
    const Engine::Color buttonText{1, 0.98f, 0.92f, 1};
    struct SmallButton {
        const char* name;
        const char* caption;
        Engine::Vector2 position;
        Engine::Color color;
    };
    const SmallButton small[] = {{"ScoresButton", "High scores", {-90, -230}, {0.3f, 0.62f, 0.35f, 1}},
                                 {"AboutButton", "About", {110, -230}, {0.3f, 0.55f, 0.7f, 1}}};
    Engine::UiButton* smallButtons[2] = {};
    for (size_t i = 0; i < 2; ++i) {
        Engine::SceneObject& button = UiElement(scene, chooserObject, small[i].name, small[i].position,
                                                {small[i].name[0] == 'S' ? 200.0f : 160.0f, 70});
        button.AddComponent<Engine::UiImage>().color = small[i].color;
        smallButtons[i] = &button.AddComponent<Engine::UiButton>();
        AddText(UiElement(scene, button, "Caption", {0, 0}, {200, 70}), small[i].caption, 28, buttonText);
    }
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
