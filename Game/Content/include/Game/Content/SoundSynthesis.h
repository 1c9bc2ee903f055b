#pragma once

#include <initializer_list>

namespace Game::Content {

// The sets of sounds: those every screen shares (GetUiSounds), the porridge game's and the voter game's.
enum class SoundSet { Shared, Porridge, Voter };

// Starts synthesising the sets on helper threads in the background, in the order given, so that a screen
// does not wait for sounds it does not play yet and a game that opens later finds its sounds made. A set
// asked for before its helpers are done is finished by the thread that asks (GetUiSounds and the
// others), so no sound is ever missing. Helpers still working when the process exits are left to it.
// On a platform without threads nothing starts and each set is made when it is asked for.
void SynthesiseInBackground(std::initializer_list<SoundSet> sets);

} // namespace Game::Content
