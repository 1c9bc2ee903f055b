#pragma once

#include "CommonCore/Signal/TypedSignal.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Game/Shared/PlaySoundEffect.h"

namespace Game {

// Channels shared by both games.
class CommonSignals {
public:
    // Every sound effect is requested here by id.
    static inline Common::Signal::TypedSignal<PlaySoundEffect> PLAY_SOUND_EFFECT;

    static inline Common::StaticFieldsInvoker CLEAR_LISTENERS{"ClearListeners", PLAY_SOUND_EFFECT};

    // Start-up operation: runs before the first scene loads.
    static void ResetStatic() { CLEAR_LISTENERS.Execute(); }
};

} // namespace Game
