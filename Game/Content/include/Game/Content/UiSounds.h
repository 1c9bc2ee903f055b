#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Game::Content {

// The sounds of the controls every screen shares, synthesized at start-up (48 kHz mono).
struct UiSounds {
    Engine::AudioClipRef click; // a button press: a short, soft wooden tick
};

const UiSounds& GetUiSounds();

} // namespace Game::Content
