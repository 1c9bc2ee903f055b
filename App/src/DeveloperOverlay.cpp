/*
 * Draws a panel listing the load profiles and the game variables, and loads a profile that is
 * double-clicked. Enabling the overlay copies the styles and both lists, and each GUI event then
 * draws from those copies. A double click only notes the profile; OnFrame loads it.
 * DeveloperOverlaySwitch shows and hides the panel with F1, if a game variable allows it.
 */
#include "App/DeveloperOverlay.h"

#include "App/BootScene.h"
#include "Common.Components/GameVariables/GameVariables.h"
#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Common.Components/SceneLoading/SceneLoadingSystem.h"
#include "Common.Components/SelectionListGui.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Log.h"
#include "Engine/Ui/GuiContent.h"
#include "Engine/Ui/GuiEvent.h"
#include "Engine/Ui/GuiLayout.h"
#include "Engine/Ui/GuiSkin.h"
#include "Engine/Ui/GuiStyle.h"

#include <exception>

namespace App {

void DeveloperOverlay::OnEnabled() {
    ImmediateGui::OnEnabled();
    Collect();
}

void DeveloperOverlay::Collect() {
    const Engine::GuiSkin& skin = Engine::GuiSkin::Current();
    box = skin.GetStyle("Box");
    item = skin.GetStyle(SelectionListGui::DEFAULT_STYLE);
    // Makes the backgrounds opaque, so the scene does not show through the panel. This changes the
    // overlay's own copies of the styles and not the skin.
    for (Engine::GuiStyle::Look* look :
         {&box.normal, &item.normal, &item.hover, &item.active, &item.onNormal, &item.onHover}) {
        look->background.a = 1.0f;
    }
    // Read when shown: neither list changes while it is on the screen.
    profiles.clear();
    // Without a loading system, or below without the variables' holder, that list stays empty and
    // only its heading is drawn.
    if (const Common::SceneLoadingSystem* system = loader.Get()) {
        profiles = system->ProfileIds();
    }
    variableLines.clear();
    if (const Common::GameVariables* holder = variables.Get()) {
        for (const auto& [key, value] : holder->DefaultVariables().All()) {
            variableLines.push_back(key + " = " + value);
        }
    }
}

void DeveloperOverlay::OnGuiEvent(Engine::GuiEvent&) {
    const Engine::GuiStyle& label = Engine::GuiSkin::Current().GetStyle("Label");
    // Has to match what is laid out below: two headings and one row per entry, with 16 for the gap
    // and spare room. 3 profiles and 20 variables make 23 rows. A line added below needs its
    // height added here.
    const float height = label.Height() * 2.0f + 16.0f +
                         item.Height() * static_cast<float>(profiles.size() + variableLines.size());
    const Engine::Rect area{LEFT, TOP, WIDTH, height + 8.0f};
    static const Engine::GuiContent none;
    box.Draw(area, none, false, false, false, false);
    Engine::GuiLayout::BeginArea(area);
    static const Engine::GuiContent profilesHeading{std::string(PROFILES_HEADING)};
    static const Engine::GuiContent variablesHeading{std::string(VARIABLES_HEADING)};
    label.Draw(Engine::GuiLayout::ReserveRect(label), profilesHeading, false, false, false, false);
    // The list hands back the selection, which is kept in the member for the next event.
    selectedProfile = SelectionListGui::SelectionList(
        selectedProfile, profiles, item,
        SelectionListGui::DoubleClickCallback::Bind<&DeveloperOverlay::OnProfileDoubleClicked>(this));
    Engine::GuiLayout::Space(8.0f);
    label.Draw(Engine::GuiLayout::ReserveRect(label), variablesHeading, false, false, false, false);
    selectedVariable = SelectionListGui::SelectionList(selectedVariable, variableLines, item);
    Engine::GuiLayout::EndArea();
}

void DeveloperOverlay::OnProfileDoubleClicked(int32_t index) {
    // An index outside the list is ignored. A second double click before the next OnFrame replaces
    // the first.
    if (index >= 0 && static_cast<size_t>(index) < profiles.size()) {
        pendingProfile = profiles[static_cast<size_t>(index)];
    }
}

void DeveloperOverlay::OnFrame() {
    if (pendingProfile.empty()) {
        return;
    }
    std::string profile;
    // Emptied before the load starts, so one double click leads to one load even if RunProfile
    // throws.
    profile.swap(pendingProfile);
    Engine::Log::Info("Developer overlay: loading the profile " + profile);
    BootScene::RunProfile(profile);
}

void DeveloperOverlaySwitch::OnFirstFrame() {
    try {
        // Read once, so a later change of the variable has no effect on this switch.
        allowed = Common::GameVariablesQuery::GetBool(VARIABLE);
    } catch (const std::exception& e) {
        // Without the variable the overlay stays off; the lookup has said what was missing.
        allowed = false;
    }
}

void DeveloperOverlaySwitch::OnFrame() {
    if (!allowed || !Engine::Keyboard::PressedThisFrame(Engine::Key::F1)) {
        return;
    }
    // F1 does nothing when there is no overlay object to show.
    if (Engine::SceneObject* shown = overlay.Get()) {
        shown->SetActive(!shown->ActiveSelf());
    }
}

} // namespace App
