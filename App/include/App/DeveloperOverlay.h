#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/GuiStyle.h"
#include "Engine/Ui/ImmediateGui.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Common {
class GameVariables;
class SceneLoadingSystem;
} // namespace Common

namespace App {

// What a developer sees over the game: the load profiles (a double click loads one in place of the
// running game) and the game variables with their values, as immediate-mode lists. The frame rate
// shows beside it in a label of the overlay's canvas.
class DeveloperOverlay : public Engine::ImmediateGui {
public:
    static constexpr const char* PROFILES_HEADING = "Load profiles";
    static constexpr const char* VARIABLES_HEADING = "Game variables";
    // Where the lists are, in GUI space (pixels from the top-left corner).
    static constexpr float LEFT = 12.0f;
    static constexpr float TOP = 60.0f;
    static constexpr float WIDTH = 300.0f;

    Engine::Weak<Common::SceneLoadingSystem> loader;
    Engine::Weak<Common::GameVariables> variables;

    const std::vector<std::string>& ProfileItems() const { return profiles; }
    const std::vector<std::string>& VariableItems() const { return variableLines; }
    int32_t SelectedProfile() const { return selectedProfile; }

protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnGuiEvent(Engine::GuiEvent& event) override;

private:
    void OnProfileDoubleClicked(int32_t index);
    void Collect();

    // The skin's box and list item, made opaque: the overlay is read over a busy game.
    Engine::GuiStyle box;
    Engine::GuiStyle item;
    std::vector<std::string> profiles;
    std::vector<std::string> variableLines;
    int32_t selectedProfile = -1;
    int32_t selectedVariable = -1;
    // Loaded at the next frame, outside the GUI pass.
    std::string pendingProfile;
};

// Shows and hides the developer overlay with F1, where the game variable ShowDeveloperOverlay is true.
class DeveloperOverlaySwitch : public Engine::Component {
public:
    static constexpr const char* VARIABLE = "ShowDeveloperOverlay";

    Engine::Weak<Engine::SceneObject> overlay;

    bool Allowed() const { return allowed; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool allowed = false;
};

} // namespace App
