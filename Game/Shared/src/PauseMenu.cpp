/*
 * Freezes a play behind a panel that slides in, and lets it go on again. Open saves the default
 * time reference's scale, sets it to zero and pushes an input layer; Resume undoes this. OnFrame
 * calls them on Escape and on lost window focus, then moves the panel and shade in through Show.
 */
#include "Game/Shared/PauseMenu.h"

#include "Common.Components/Input/InputLayerManager.h"
#include "Common.Components/Time/TimeReferencePool.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WindowFocus.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlaySoundEffect.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {

Common::Time::TimeReference& PlayTime() {
    return *Common::Time::TimeReferencePool::GetInstance().GetDefault();
}

// The enabled menu belongs to the runtime it plays in.
struct CurrentMenu : Engine::SubsystemState {
    Engine::Weak<PauseMenu> menu;
};

} // namespace

Engine::Weak<PauseMenu>& PauseMenu::Current() {
    return Engine::Runtime::ExtensionOf<CurrentMenu>().menu;
}

bool PauseMenu::TakesBack() {
    const PauseMenu* menu = Current().Get();
    // An open menu counts even when IsPlaying has turned false meanwhile.
    return menu && (menu->open || menu->IsPlaying());
}

void PauseMenu::OnCreated() {
    Common::Assertion::NotNull(menuRoot, this);
    Common::Assertion::NotNull(panel, this);
    Common::Assertion::NotNull(titleScreen, this);
    if (const Engine::UiRect* rect = panel.Get()) {
        // The resting height is read once, before Show moves the panel away from it.
        panelY = rect->anchoredPosition.y;
    }
    if (Engine::SceneObject* root = menuRoot.Get()) {
        root->SetActive(false);
    }
    // Losses from before this scene are not this play's.
    seenFocusLosses = Engine::WindowFocus::LossCount();
    Current() = Engine::Weak<PauseMenu>(*this);
}

void PauseMenu::OnDestroying() {
    // Leaving the game with the menu up must not leave the next one frozen.
    if (open) {
        PlayTime().SetTimeScale(savedTimeScale);
        open = false;
    }
    // A menu created later may hold the place by now, so this one clears just its own entry.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

bool PauseMenu::IsPlaying() const {
    const Engine::SceneObject* title = titleScreen.Get();
    // Without a title screen nothing counts as playing, and the menu stays shut.
    if (!title || title->ActiveSelf()) {
        return false;
    }
    return !(hasPlayEnded && hasPlayEnded());
}

void PauseMenu::OnFrame() {
    const uint64_t losses = Engine::WindowFocus::LossCount();
    if (losses != seenFocusLosses) {
        // The count is taken over even when Open refuses, so a loss on the title screen does not
        // open the menu once a play starts.
        seenFocusLosses = losses;
        Open();
    }
    // Keys typed into a text field are the field's.
    if (Engine::Keyboard::PressedThisFrame(Engine::Key::Escape) && !Engine::Keyboard::TextInputWanted()) {
        if (open) {
            Resume();
        } else {
            Open();
        }
    }
    ShowPauseButton(open || IsPlaying());
    if (open && shownFor < SLIDE_TIME) {
        // Real time: the play's own time is stopped.
        shownFor = std::min(SLIDE_TIME, shownFor + Engine::Time::DeltaTime());
        Show(shownFor / SLIDE_TIME);
    }
}

void PauseMenu::ShowPauseButton(bool shown) {
    for (const Engine::Weak<Engine::SceneObject>& part : {pauseButton, pauseButtonArea}) {
        if (Engine::SceneObject* object = part.Get(); object && object->ActiveSelf() != shown) {
            object->SetActive(shown);
        }
    }
}

void PauseMenu::Show(float shown) {
    // The slide starts fast and settles gently: at shown 0.5 eased is 1 - 0.5 * 0.5 = 0.75, which
    // leaves the panel a quarter of SLIDE_DISTANCE from panelY.
    const float eased = 1.0f - (1.0f - shown) * (1.0f - shown);
    if (Engine::UiRect* rect = panel.Get()) {
        rect->anchoredPosition.y = panelY - SLIDE_DISTANCE * (1.0f - eased);
    }
    if (Engine::UiImage* image = shade.Get()) {
        image->color.a = SHADE_ALPHA * eased;
    }
}

void PauseMenu::Open() {
    // A second Open would save the zero scale, and Resume would then leave the play frozen.
    if (open || !IsPlaying()) {
        return;
    }
    open = true;
    Common::Time::TimeReference& time = PlayTime();
    savedTimeScale = time.TimeScale();
    time.SetTimeScale(0.0f);
    shownFor = 0.0f;
    Show(0.0f);
    // Shown first: the layer manager finds the layer by its active object.
    if (Engine::SceneObject* root = menuRoot.Get()) {
        root->SetActive(true);
    }
    Common::InputLayerManager::PushInputLayer(LAYER_NAME);
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(OPEN_SOUND)));
}

void PauseMenu::Resume() {
    if (!open) {
        return;
    }
    open = false;
    Common::InputLayerManager::PopInputLayer(LAYER_NAME);
    if (Engine::SceneObject* root = menuRoot.Get()) {
        root->SetActive(false);
    }
    PlayTime().SetTimeScale(savedTimeScale);
}

void PauseMenu::Quit() {
    // Time and the input layer are back in place before the callback runs; with the menu shut this
    // does nothing.
    Resume();
    if (quitToMenu) {
        quitToMenu();
    }
}

} // namespace Game
