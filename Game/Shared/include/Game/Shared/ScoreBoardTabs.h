#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/ScoreBoard.h"

#include <string>
#include <string_view>
#include <vector>

namespace Game {

// The tabs over a high-score board, one a game: a tab's press shows that game's plays. The selected tab
// stands out by more than its colour: it is larger, its caption bold and light on its full colour, and a
// point under it joins it to the board, whose title names the game; the others are smaller and pale.
class ScoreBoardTabs : public Engine::Component {
public:
    struct Tab {
        std::string game;  // the board's game id
        std::string title; // the game's name, shown over the board while its tab is selected
        Engine::Color color;
        Engine::Color titleColor;
        Engine::Weak<Engine::UiRect> rect;
        Engine::Weak<Engine::UiImage> face;
        Engine::Weak<Engine::UiText> caption;
        Engine::Weak<Engine::SceneObject> pointer;
    };

    // Settings, set by the scene builder.
    Engine::Weak<ScoreBoard> board;
    Engine::Weak<Engine::UiText> title;
    std::vector<Tab> tabs;
    Engine::Vector2 selectedSize{228, 80};
    Engine::Vector2 otherSize{204, 64};
    float selectedFontSize = 28;
    float otherFontSize = 24;
    Engine::Color selectedCaption{1, 1, 1, 1};
    Engine::Color otherCaption{0, 0, 0, 1};
    // How far an unselected tab's colour goes towards `paleGround`.
    Engine::Color paleGround{1, 1, 1, 1};
    float paleShare = 0.6f;

    // Shows the board on `game`'s plays; a game without a tab shows the first tab's.
    void Select(std::string_view game);
    // Shows the board's panel, opened on `game` as Select chooses.
    void Open(std::string_view game);
    // The game of the selected tab (empty before the first selection).
    const std::string& Selected() const { return selected; }

protected:
    void OnCreated() override;

private:
    const Tab* TabOf(std::string_view game) const;

    std::string selected;
};

// What a tab's button runs: selects its game on the tabs.
class ScoreBoardTab : public Engine::Component {
public:
    Engine::Weak<ScoreBoardTabs> tabs;
    std::string game;

    void Select();
};

} // namespace Game
