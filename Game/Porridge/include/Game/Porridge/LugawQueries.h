/*
 * Static query objects that let the porridge components ask for shared state without knowing who
 * answers. One component provides the answer and others call Execute: BowlPreparationHandler
 * provides CAN_ADD_INGREDIENT, and Customer asks HAS_GAME_ENDED.
 */
#pragma once

#include "CommonCore/Option.h"
#include "CommonCore/Query.h"
#include "CommonCore/StaticFieldsInvoker.h"
#include "Game/Porridge/Ingredient.h"

namespace Game {

class Customer;

// Queries of the porridge game.
class LugawQueries {
public:
    static inline Common::Query<Common::AnyObject, bool> IS_CUSTOMER_WAITING;
    static inline Common::Query<Common::AnyObject, Common::Option<Customer*>> GET_CURRENT_CUSTOMER;
    static inline Common::Query<Common::AnyObject, bool> HAS_GAME_STARTED;
    static inline Common::Query<Common::AnyObject, bool> HAS_GAME_ENDED;
    static inline Common::Query<Common::AnyObject, int> GET_SCORE;
    static inline Common::Query<Ingredient, bool> CAN_ADD_INGREDIENT;

    // ResetStatic reaches only the queries listed here, so a new query has to be added to this
    // list too.
    static inline Common::StaticFieldsInvoker CLEAR_PROVIDERS{
        "ClearProvider", IS_CUSTOMER_WAITING, GET_CURRENT_CUSTOMER, HAS_GAME_STARTED,
        HAS_GAME_ENDED,  GET_SCORE,           CAN_ADD_INGREDIENT};

    static void ResetStatic() { CLEAR_PROVIDERS.Execute(); }
};

} // namespace Game
