/*
 * Handles the shell's keys once a frame: M switches the sound, and Escape returns to the chooser
 * unless the pause menu takes it.
 */
#include "App/ShellKeys.h"

#include "App/BootScene.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Log.h"
#include "Game/Shared/PauseMenu.h"

namespace App {

void ShellKeys::OnFrame() {
    // While text is being typed, M and Escape belong to the field.
    if (Engine::Keyboard::TextInputWanted()) {
        return;
    }
    if (Engine::Keyboard::PressedThisFrame(Engine::Key::M)) {
        Engine::AudioMixer::SetMuted(!Engine::AudioMixer::IsMuted());
        Engine::Log::Info(Engine::AudioMixer::IsMuted() ? "Sound muted" : "Sound on");
    }
    if (Engine::Keyboard::PressedThisFrame(Engine::Key::Escape) && !Game::PauseMenu::TakesBack()) {
        BootScene::BackToChooser();
    }
}

} // namespace App
