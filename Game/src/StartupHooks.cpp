/*
 * Registers the static resets of the common signals and the controller as startup hooks, in that
 * order.
 */
#include "Game/StartupHooks.h"

#include "Engine/Core/Runtime.h"
#include "Game/CommonSignals.h"
#include "Game/LugawQueries.h"
#include "Game/LugawSignals.h"
#include "Game/QuorlanController.h"

namespace Game {

void RegisterStartupHooks() {
    Engine::Runtime::AddStartupHook(&CommonSignals::ResetStatic);
    Engine::Runtime::AddStartupHook(&QuorlanController::ResetStatic);
}

} // namespace Game
