/*
 * Builds a ready-wired mute button in one call: a square UI element whose image, toggle and button
 * sit on the same object, so a press reaches the toggle and the toggle changes the image.
 */
#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/UiButton.h"
#include "Game/Shared/MuteToggle.h"
#include "Game/Shared/SceneBuilding.h"

#include <string>

namespace Game::SceneBuilding {

// The pictures and click of the mute button, from the games' content.
struct MuteButtonLook {
    Engine::SpriteRef soundOn;
    Engine::SpriteRef soundOff;
    Engine::AudioClipRef click;
};

inline constexpr const char* MUTE_BUTTON = "MuteButton";
inline constexpr float MUTE_BUTTON_SIZE = 64.0f;

// The mute button "MuteButton" under a UI parent, placed from `anchor` (pivot the same).
inline MuteToggle& AddMuteButton(Engine::Scene& scene, Engine::SceneObject& parent, Engine::Vector2 position,
                                 Engine::Vector2 anchor, const MuteButtonLook& look,
                                 Engine::AudioSource& clickSource) {
    // The anchor doubles as the pivot, so the position is measured to the button's matching edge:
    // at anchor x 1, position x -20 leaves 20 units to the parent's right edge.
    Engine::SceneObject& button =
        UiElement(scene, parent, MUTE_BUTTON, position, {MUTE_BUTTON_SIZE, MUTE_BUTTON_SIZE}, anchor, anchor);
    // Starts on the sound-on picture to agree with the toggle's shownMuted, which starts false.
    auto& image = AddImage(button, look.soundOn);
    auto& toggle = button.AddComponent<MuteToggle>();
    toggle.icon = image;
    toggle.soundOnSprite = look.soundOn;
    toggle.soundOffSprite = look.soundOff;
    toggle.clickClip = look.click;
    toggle.clickSource = clickSource;
    button.AddComponent<Engine::UiButton>().Bind<&MuteToggle::Toggle>(toggle);
    // Returned so that the caller can still set clickSoundId, which is left empty here.
    return toggle;
}

} // namespace Game::SceneBuilding
