#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Game::Content {

// The voter game's sounds, synthesized by our own code at start-up (48 kHz mono).
struct VoterSounds {
    Engine::AudioClipRef engaged;    // a tap that does not convert yet: a soft rising "boop"
    Engine::AudioClipRef converted;  // a converting tap: a bright three-note chime with a sparkle
    Engine::AudioClipRef titleMusic; // title and end screens: a calm loop in the porridge music's style
    Engine::AudioClipRef playMusic;  // the play: a brisk loop of two sections, longer than a play
};

const VoterSounds& GetVoterSounds();

} // namespace Game::Content
