#pragma once

#include "Common.Components/Grid/GridContainer.h"
#include "Common.Components/Grid/GridFilter.h"
#include "Common.Components/SpriteDictionary.h"
#include "CommonCore/ColorDictionary.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiText.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

class ScoreTable;
struct ScoreEntry;

// A high-score board: the best plays of each game in the shared score table, as pooled rows of a grid
// container, best first, striped, the top three with medals, filtered to one game. The row of the play
// just entered is highlighted. Names are shown as the plain text they are.
class ScoreBoard : public Engine::Component {
public:
    static constexpr std::string_view ROW_PREFAB = "ScoreRow";
    // Colour dictionary ids.
    static constexpr std::string_view ODD_ROW = "OddRow";
    static constexpr std::string_view EVEN_ROW = "EvenRow";
    static constexpr std::string_view HIGHLIGHT_ROW = "HighlightRow";
    // Sprite dictionary ids of the first three places.
    static constexpr std::string_view MEDALS[3] = {"Gold", "Silver", "Bronze"};
    static constexpr std::string_view EMPTY_TEXT = "No plays yet";
    static constexpr std::string_view NOT_ENTERED_TEXT = "Not in the top 10 this time";

    // Settings, set by the scene builder.
    Engine::Weak<Common::GridContainer> grid;
    std::shared_ptr<Common::ColorDictionary> colors;
    std::shared_ptr<Common::SpriteDictionary> medals;
    // The game shown.
    std::string game;
    // Says when the board is empty or a play did not enter; optional.
    Engine::Weak<Engine::UiText> statusLabel;
    // The names of the rows' objects start with it: "<prefix><place>.Name" and so on.
    std::string rowNamePrefix = "Score";
    // What Show and Hide switch on and off; the board's own object when not set.
    Engine::Weak<Engine::SceneObject> panel;
    // Opens at the first frame (an end screen's board); a board opened by a button leaves it false.
    bool openAtStart = false;

    // Fills the board from the shared table, read again for what other windows saved.
    void Open();
    // Returns every row to the pool.
    void Close();
    // Activates the board's object and opens it; bound to a button.
    void Show();
    // Closes the board and deactivates its object; bound to a button.
    void Hide();
    // Shows another game's plays.
    void ShowGame(std::string_view gameId);
    void ShowPorridge() { ShowGame("Porridge"); }
    void ShowVoter() { ShowGame("Voter"); }

    // Enters a play into the shared table, saves it and shows the board with its row highlighted.
    // Returns its place (1 = best), or 0 when it did not make the best ten.
    int32_t SubmitScore(std::string_view gameId, std::string_view name, int32_t score);

    // Shows the board again with no row highlighted.
    void Unhighlight();

    bool IsOpen() const { return open; }
    // The play highlighted, if any.
    std::optional<int64_t> Highlighted() const { return highlighted; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    // Passes the rows of one game.
    class GameFilter : public Common::GridFilter {
    public:
        const ScoreBoard* board = nullptr;
        bool Passed(const Common::GridRow& row) const override;
    };

    const ScoreEntry* EntryOf(const Common::GridRow& row) const;
    void FillRows();
    void Refresh();
    void Fill(Common::GridRow& row, int32_t place, const ScoreEntry& entry);

    GameFilter filter;
    // The shared table, taken at each opening: finding it again for every row compared costs more than
    // the rest of an opening.
    const ScoreTable* table = nullptr;
    std::optional<int64_t> highlighted;
    bool open = false;
    // Said once after a submit that did not enter, until the board is opened again.
    bool notEntered = false;
};

} // namespace Game
