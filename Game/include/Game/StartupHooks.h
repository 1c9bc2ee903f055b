#pragma once

namespace Game {

// Registers the start-up operations of the games' channel classes with the engine, so that they run
// before the first scene loads.
void RegisterStartupHooks();

} // namespace Game
