/*
 * Static signals that let the porridge components announce events to listeners they do not know.
 * In a serving, the waiting customer dispatches SHOW_ORDER; a bowl handed to it brings HIDE_ORDER,
 * then CUSTOMER_CORRECTLY_SERVED if it matches, and last BOWL_GIVEN from the bowl's own handler.
 */
#pragma once

#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/TypedSignal.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Game/Porridge/BowlValue.h"
#include "Game/Porridge/Ingredient.h"

namespace Game {

// Signals of the porridge game.
class LugawSignals {
public:
    static inline Common::Signal::TypedSignal<BowlValue> SHOW_ORDER;
    static inline Common::Signal::Signal HIDE_ORDER{"HideOrder"};
    static inline Common::Signal::TypedSignal<Ingredient> ADD_INGREDIENT;
    static inline Common::Signal::Signal BOWL_GIVEN{"BowlGiven"};
    static inline Common::Signal::Signal CUSTOMER_CORRECTLY_SERVED{"CustomerCorrectlyServed"};
    static inline Common::Signal::Signal START_TIME{"StartTime"};
    static inline Common::Signal::Signal RESET_GAME{"ResetGame"};
    static inline Common::Signal::Signal START_COUNTDOWN_DONE{"StartCountdownDone"};
    static inline Common::Signal::Signal GAME_ENDED{"GameEnded"};

    // ResetStatic clears just the signals named here, so a new signal must also join this list.
    static inline Common::StaticFieldsInvoker CLEAR_LISTENERS{
        "ClearListeners",          SHOW_ORDER, HIDE_ORDER, ADD_INGREDIENT,       BOWL_GIVEN,
        CUSTOMER_CORRECTLY_SERVED, START_TIME, RESET_GAME, START_COUNTDOWN_DONE, GAME_ENDED};

    static void ResetStatic() { CLEAR_LISTENERS.Execute(); }
};

} // namespace Game
