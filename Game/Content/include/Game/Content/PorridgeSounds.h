#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Game::Content {

// The porridge game's sounds, synthesized by our own code at start-up (48 kHz mono).
struct PorridgeSounds {
    Engine::AudioClipRef valid;           // an ingredient goes into the bowl: a soft, bright blip
    Engine::AudioClipRef invalid;         // a refused tap: a short low buzz
    Engine::AudioClipRef refill;          // a source is refilled: a rising shimmer
    Engine::AudioClipRef correctBowl;     // the right bowl: a happy two- or three-note chime
    Engine::AudioClipRef wrongBowl;       // the wrong bowl: a falling "wah-wah"
    Engine::AudioClipRef discard;         // a bowl into the bin: a soft thud/whoosh
    Engine::AudioClipRef sigh;            // a customer handed the wrong bowl sighs
    Engine::AudioClipRef bowlLift;        // the bowl picked up off the counter: a soft, short lift
    Engine::AudioClipRef bowlReturn;      // a missed bowl slides home: a quiet, short swish
    Engine::AudioClipRef mainGameMusic;   // a cheerful loop of ~8-16 s that loops seamlessly
    Engine::AudioClipRef introOrEndMusic; // a calmer short tune for title and end screens, loops too
};

const PorridgeSounds& GetPorridgeSounds();

} // namespace Game::Content
