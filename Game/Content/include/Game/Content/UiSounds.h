#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Game::Content {

// The sounds of the controls every screen shares, synthesized at start-up (48 kHz mono).
struct UiSounds {
    Engine::AudioClipRef click;     // a button press: a short, soft wooden tick
    Engine::AudioClipRef countBeep; // a number of the start countdown: a short round beep
    Engine::AudioClipRef countGo;   // the countdown's "Go!": the beep an octave up, longer and brighter
    Engine::AudioClipRef clockTick; // a second of the play's last ten: a dry clock tick
    Engine::AudioClipRef timeUp;    // the play's end: a falling three-note sting
    Engine::AudioClipRef newBest;   // a new best score: a rising major arpeggio with a bright top
};

const UiSounds& GetUiSounds();

} // namespace Game::Content
