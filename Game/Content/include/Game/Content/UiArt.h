#pragma once

#include "Engine/Render/Sprite.h"

namespace Game::Content {

// Pictures of the controls every screen shares, drawn by our own code at start-up.
struct UiArt {
    // The mute button's two faces (~72 x 72): a speaker sending out waves while sound is on, and the
    // same speaker with a cross beside it while muted, so that the shape alone tells the state.
    Engine::SpriteRef soundOn;
    Engine::SpriteRef soundOff;
};

// Made on first use, kept for the run.
const UiArt& GetUiArt();

} // namespace Game::Content
