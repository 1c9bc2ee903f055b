/*
 * Finds the ingredient with a given id by searching ALL, and throws for an id that is not there.
 */
#include "Game/Porridge/Ingredient.h"

#include "CommonCore/FrameworkError.h"

#include <string>

namespace Game {

Ingredient Ingredient::Convert(std::string_view id) {
    for (const Ingredient& ingredient : ALL) {
        if (ingredient.id == id) {
            return ingredient;
        }
    }
    throw Common::FrameworkError("Can't convert " + std::string(id) + " to Ingredient.");
}

} // namespace Game
