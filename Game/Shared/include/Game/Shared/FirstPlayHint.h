#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

#include <string>
#include <string_view>

namespace Game {

// The card that shows a new player the moves of a game, over its title screen, until the game has been
// played once (PlayedGames). Its object "FirstPlayHint" is a button that takes every tap over the
// screen and a modal input layer pushed over the game's layers while it shows, so that nothing behind it
// answers; a tap puts it away with a click (the sound effect "Click"). The first play (the title screen
// hidden) is written down, so the card does not come back in later runs.
//
// Lives on an object that stays active, so that it sees the first play after the card has gone.
class FirstPlayHint : public Engine::Component {
public:
    static constexpr std::string_view LAYER_NAME = "FirstPlayHint";

    // Set by the scene builder.
    std::string game; // the game's name in the list of played games
    Engine::Weak<Engine::SceneObject> hintRoot;
    Engine::Weak<Engine::SceneObject> titleScreen;

    // Bound to the card's button.
    void Dismiss();
    bool IsShowing() const { return showing; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    bool showing = false;
    bool pushed = false;
    bool recorded = false;
};

} // namespace Game
