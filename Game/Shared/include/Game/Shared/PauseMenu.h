#pragma once

#include "CommonCore/Delegate.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"

#include <cstdint>
#include <string_view>

namespace Game {

// Stops a play: Esc, the HUD's pause button or the window losing the focus (or being minimised) during
// a play shows the menu "PauseMenu", whose object is also a modal input layer pushed over the game's
// layers, so no tap reaches the game beneath. The play's time stands still meanwhile: the default time
// reference, which every timer of a play follows, runs at scale 0. "Resume" (or Esc again) gives the
// time back; "Quit to menu" leaves the game for the chooser.
//
// Lives on an object that stays active, so that it hears Esc and focus losses while the menu is hidden.
class PauseMenu : public Engine::Component {
public:
    static constexpr std::string_view LAYER_NAME = "PauseMenu";
    // The sound the menu answers with; each game maps it to one of its clips.
    static constexpr std::string_view OPEN_SOUND = "Pause";
    static constexpr float SLIDE_TIME = 0.25f;
    static constexpr float SLIDE_DISTANCE = 140.0f;
    static constexpr float SHADE_ALPHA = 0.55f;

    using QuitToMenu = void (*)();
    // What "Quit to menu" does; set by the application. Without one the menu only closes.
    static void SetQuitToMenu(QuitToMenu handler) { quitToMenu = handler; }
    // Leaves the game for the chooser as "Quit to menu" does (the home buttons of the title and end
    // screens).
    static void GoToMenu() {
        if (quitToMenu) {
            quitToMenu();
        }
    }
    // Whether Esc is the pause menu's now (a play runs or the menu is up) rather than the application's.
    static bool TakesBack();

    // Set by the scene builder. The menu object carries the modal InputLayer named LAYER_NAME.
    Engine::Weak<Engine::SceneObject> menuRoot;
    Engine::Weak<Engine::UiRect> panel;
    Engine::Weak<Engine::UiImage> shade;
    // A play runs while the title screen is hidden and the play has not ended.
    Engine::Weak<Engine::SceneObject> titleScreen;
    Common::Delegate<bool()> hasPlayEnded;
    // The HUD's pause button and its touch area on the HUD's layer: shown only while there is a play.
    Engine::Weak<Engine::SceneObject> pauseButton;
    Engine::Weak<Engine::SceneObject> pauseButtonArea;

    // Bound to the HUD's pause button; nothing outside a play or while already open.
    void Open();
    // Bound to "Resume".
    void Resume();
    // Bound to "Quit to menu".
    void Quit();

    bool IsOpen() const { return open; }
    bool IsPlaying() const;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroying() override;

private:
    void Show(float shown);
    void ShowPauseButton(bool shown);

    static inline QuitToMenu quitToMenu = nullptr;
    // The menu of the current runtime's play, if one is enabled.
    static Engine::Weak<PauseMenu>& Current();

    bool open = false;
    float savedTimeScale = 1.0f;
    float shownFor = 0.0f;
    float panelY = 0.0f;
    uint64_t seenFocusLosses = 0;
};

} // namespace Game
