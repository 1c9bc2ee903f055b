/*
 * Hands the engine the ResetStatic functions of the shared signals, the Lugaw signals and queries,
 * and the voter controller, passing their addresses instead of calling them here.
 */
#include "Game/StartupHooks.h"

#include "Engine/Core/Runtime.h"
#include "Game/Porridge/LugawQueries.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Voter/QuorlanController.h"

namespace Game {

void RegisterStartupHooks() {
    Engine::Runtime::AddStartupHook(&CommonSignals::ResetStatic);
    Engine::Runtime::AddStartupHook(&LugawSignals::ResetStatic);
    Engine::Runtime::AddStartupHook(&LugawQueries::ResetStatic);
    Engine::Runtime::AddStartupHook(&QuorlanController::ResetStatic);
}

} // namespace Game
