#include "App/BootScene.h"

#include "Common.Components/DontDestroyOnLoadComponent.h"
#include "Common.Components/FrameRateView.h"
#include "Common.Components/GameVariables/DestroyByGameVariable.h"
#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Common.Components/GameVariables/SettableOverrideResolver.h"
#include "Common.Components/Logger/LoggerComponent.h"
#include "Common.Components/SceneLoading/SceneLoadingSystem.h"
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
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/SceneBuilding.h"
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

bool BootScene::IsGameRunning() {
    Chooser* chooser = Chooser::Current();
    return chooser && !chooser->runningProfile.empty();
}

namespace {

void BuildBoot(Engine::Scene& scene) {
    Engine::SceneObject& boot = scene.CreateObject("Boot");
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
    auto& chooser = chooserObject.AddComponent<Chooser>();
    Chooser::SetCurrent(chooser);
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
        if (choice.choose == &Chooser::ChoosePorridge) {
            uiButton.Bind<&Chooser::ChoosePorridge>(chooser);
        } else {
            uiButton.Bind<&Chooser::ChooseVoter>(chooser);
        }
        AddText(UiElement(scene, button, "Caption", {0, 0}, {340, 110}), choice.caption, 40,
                {1, 0.98f, 0.92f, 1});
    }

    auto& loader = boot.AddComponent<Common::SceneLoadingSystem>();
    loader.configXml = Engine::TextAssets::Find("LoadProfiles");
    loader.SetShowLoadingTime(settings.showLoadingTime);
    chooser.loader = loader;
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
