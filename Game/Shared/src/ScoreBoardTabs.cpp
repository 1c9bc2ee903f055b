/*
 * Keeps a set of game tabs, a title and one score board showing the same game. Open points the
 * board at a game before showing it, then goes through Select, which restyles the tabs, sets the
 * title and has the board show that game. A single tab forwards its own game to the same Select.
 */
#include "Game/Shared/ScoreBoardTabs.h"

#include "CommonCore/Assertion.h"

namespace Game {

void ScoreBoardTabs::OnCreated() {
    Common::Assertion::NotNull(board, this);
    Common::Assertion::IsTrue(!tabs.empty(), "tabs", this);
}

const ScoreBoardTabs::Tab* ScoreBoardTabs::TabOf(std::string_view game) const {
    for (const Tab& tab : tabs) {
        if (tab.game == game) {
            return &tab;
        }
    }
    // A game without a tab falls back to the first one, so nullptr comes back only when there are
    // no tabs.
    return tabs.empty() ? nullptr : &tabs.front();
}

void ScoreBoardTabs::Select(std::string_view game) {
    const Tab* chosen = TabOf(game);
    if (!chosen) {
        return;
    }
    selected = chosen->game;
    for (const Tab& tab : tabs) {
        // Compared by address, not by game, so exactly one tab is styled as selected even if two
        // carry the same game.
        const bool isSelected = &tab == chosen;
        if (Engine::UiRect* rect = tab.rect.Get()) {
            rect->size = isSelected ? selectedSize : otherSize;
        }
        if (Engine::UiImage* face = tab.face.Get()) {
            face->color = isSelected ? tab.color : Engine::Color::Lerp(tab.color, paleGround, paleShare);
        }
        if (Engine::UiText* caption = tab.caption.Get()) {
            caption->fontSize = isSelected ? selectedFontSize : otherFontSize;
            caption->color = isSelected ? selectedCaption : otherCaption;
            caption->bold = isSelected;
        }
        if (Engine::SceneObject* pointer = tab.pointer.Get()) {
            pointer->SetActive(isSelected);
        }
    }
    if (Engine::UiText* label = title.Get()) {
        label->SetText(chosen->title);
        label->color = chosen->titleColor;
    }
    if (ScoreBoard* shown = board.Get()) {
        shown->ShowGame(chosen->game);
    }
}

void ScoreBoardTabs::Open(std::string_view game) {
    const Tab* chosen = TabOf(game);
    ScoreBoard* shown = board.Get();
    if (shown && chosen) {
        // Set before the board opens, so that its first filling already shows the right game's rows.
        shown->game = chosen->game;
    }
    if (shown) {
        shown->Show();
    }
    Select(game);
}

void ScoreBoardTab::Select() {
    if (ScoreBoardTabs* shown = tabs.Get()) {
        shown->Select(game);
    }
}

} // namespace Game
