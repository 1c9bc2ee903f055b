/*
 * Shows the shared score table as rows of a grid, one game at a time. FillRows adds a row for each
 * entry with the entry's sequence number as its id, and Refresh then filters, sorts and fills in
 * the rows, finding each entry again through EntryOf. Open reloads the table from its file before
 * this; SubmitScore enters a score and highlights it. Refresh does nothing while the board is
 * closed, so a changed game or highlight shows at the next filling.
 */
#include "Game/Shared/ScoreBoard.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Shared/ScoreRowView.h"
#include "Game/Shared/ScoreTable.h"

#include <charconv>

namespace Game {

using Common::Assertion;

namespace {

// Prefix "Best.", place 2 and part ".Name" give "Best.2.Name". Places shift with each sorting, so
// names are set again at every Refresh, but only where they differ.
void Rename(Engine::SceneObject& object, const std::string& prefix, int32_t place, std::string_view part) {
    std::string name = prefix;
    name += std::to_string(place);
    name += part;
    if (object.Name() != name) {
        object.SetName(std::move(name));
    }
}

} // namespace

void ScoreBoard::OnCreated() {
    Assertion::NotNull(grid, this);
    Assertion::IsTrue(colors != nullptr, "colors", this);
    Assertion::IsTrue(medals != nullptr, "medals", this);
    Assertion::NotEmpty(game, this);
    // The filter reads the board's table and game through this pointer, so it must be set before
    // the first Refresh.
    filter.board = this;
}

void ScoreBoard::OnFirstFrame() {
    if (openAtStart) {
        Open();
    }
}

// Rows hold the sequence number as text and no pointer to an entry. An id that is not a number, or
// a board not yet filled, gives null.
const ScoreEntry* ScoreBoard::EntryOf(const Common::GridRow& row) const {
    const std::string& rowId = row.RowId();
    int64_t sequence = 0;
    auto [end, ec] = std::from_chars(rowId.data(), rowId.data() + rowId.size(), sequence);
    return ec == std::errc() && table ? table->Find(sequence) : nullptr;
}

bool ScoreBoard::GameFilter::Passed(const Common::GridRow& row) const {
    const ScoreEntry* entry = board->EntryOf(row);
    return entry && entry->game == board->game;
}

void ScoreBoard::Open() {
    if (grid.Get()) {
        // What other windows saved since shows too.
        ScoreTable::ReloadShared();
    }
    FillRows();
}

void ScoreBoard::FillRows() {
    Common::GridContainer* container = grid.Get();
    if (!container) {
        return;
    }
    container->Clear();
    // Must come before Refresh, which returns at once while the board is closed; EntryOf needs the
    // table set by then too.
    open = true;
    table = &ScoreTable::Shared();
    // Every game's rows are on the board; the filter shows one game's.
    for (const ScoreEntry& entry : table->Entries()) {
        container->AddRow(std::to_string(entry.sequence));
    }
    Refresh();
}

void ScoreBoard::Refresh() {
    Common::GridContainer* container = grid.Get();
    if (!container || !open) {
        return;
    }
    if (colors) {
        container->oddRowColor = colors->Get(ODD_ROW);
        container->evenRowColor = colors->Get(EVEN_ROW);
    }
    // The loop below takes row i as place i + 1, so the game's rows must be filtered and in order
    // before it runs.
    container->ApplyFilter(filter);
    container->Sort([this](const Common::GridRow& a, const Common::GridRow& b) {
        const ScoreEntry* x = EntryOf(a);
        const ScoreEntry* y = EntryOf(b);
        return x && y && ScoreTable::Before(*x, *y);
    });
    for (int32_t i = 0; i < container->RowCount(); ++i) {
        Common::GridRow& row = container->GetRowAt(i);
        if (const ScoreEntry* entry = EntryOf(row)) {
            Fill(row, i + 1, *entry);
        }
    }
    if (Engine::UiText* status = statusLabel.Get()) {
        // A score that was not entered is reported even when the board has rows; otherwise the
        // text stands only on an empty board.
        status->SetText(notEntered                   ? std::string(NOT_ENTERED_TEXT)
                        : container->RowCount() == 0 ? std::string(EMPTY_TEXT)
                                                     : std::string());
    }
}

void ScoreBoard::Fill(Common::GridRow& row, int32_t place, const ScoreEntry& entry) {
    Rename(row.Owner(), rowNamePrefix, place, ".Row");
    ScoreRowView* view = row.GetComponent<ScoreRowView>();
    if (!view) {
        return;
    }
    // Compared by sequence number, so the mark stays with its entry wherever sorting puts it.
    const bool isNew = highlighted && *highlighted == entry.sequence;
    if (isNew && colors) {
        row.SetBackgroundColor(colors->Get(HIGHLIGHT_ROW));
    }
    if (Engine::UiText* rank = view->rank.Get()) {
        rank->SetText(std::to_string(place));
        Rename(rank->Owner(), rowNamePrefix, place, ".Place");
    }
    if (Engine::UiImage* medal = view->medal.Get()) {
        // Places 1 to 3 take MEDALS[0] to MEDALS[2]. A row may have held another place before, so
        // the medal is switched off as well as on.
        const bool hasMedal = place <= 3 && medals;
        medal->Owner().SetActive(hasMedal);
        if (hasMedal) {
            medal->sprite = medals->Get(MEDALS[place - 1]);
        }
        Rename(medal->Owner(), rowNamePrefix, place, ".Medal");
    }
    if (Engine::UiText* name = view->name.Get()) {
        name->SetText(entry.name);
        Rename(name->Owner(), rowNamePrefix, place, ".Name");
    }
    if (Engine::UiText* points = view->points.Get()) {
        points->SetText(std::to_string(entry.score));
        Rename(points->Owner(), rowNamePrefix, place, ".Points");
    }
    if (Engine::UiText* date = view->date.Get()) {
        date->SetText(entry.date);
        Rename(date->Owner(), rowNamePrefix, place, ".Date");
    }
    if (Engine::SceneObject* mark = view->newMark.Get()) {
        mark->SetActive(isNew);
        Rename(*mark, rowNamePrefix, place, ".New");
    }
}

void ScoreBoard::Close() {
    if (Common::GridContainer* container = grid.Get()) {
        container->Clear();
        container->ForceUpdateHeight(0.0f);
    }
    // The highlight is left in place: a board opened again still marks the entry until Unhighlight
    // or the next SubmitScore.
    open = false;
    notEntered = false;
}

void ScoreBoard::Show() {
    // Without a panel the board's own object is shown, and Hide makes the same choice.
    Engine::SceneObject* shown = panel.Get();
    (shown ? *shown : Owner()).SetActive(true);
    Open();
}

void ScoreBoard::Hide() {
    Close();
    Engine::SceneObject* shown = panel.Get();
    (shown ? *shown : Owner()).SetActive(false);
}

void ScoreBoard::ShowGame(std::string_view gameId) {
    // The rows of all games are already in the grid, so filtering again is enough. On a closed
    // board only the id is kept for the next Open.
    game = gameId;
    Refresh();
}

void ScoreBoard::Unhighlight() {
    highlighted.reset();
    notEntered = false;
    Refresh();
}

// Returns the place counted from 1, or 0 when the score was not entered or is not among the game's
// best.
int32_t ScoreBoard::SubmitScore(std::string_view gameId, std::string_view name, int32_t score) {
    ScoreTable& scores = ScoreTable::Shared();
    // The file is read again first: another window may have saved plays since this one read it.
    std::optional<int64_t> entered = ScoreTable::EnterShared(gameId, name, score, ScoreTable::Today());
    highlighted = entered;
    game = gameId;
    notEntered = !entered;
    // Fills straight away, without the reload Open would do, since EnterShared has just read the
    // file. It also opens a closed board.
    FillRows();
    if (!entered) {
        return 0;
    }
    std::vector<const ScoreEntry*> best = scores.Best(gameId);
    for (size_t i = 0; i < best.size(); ++i) {
        // Matched by sequence number, because two plays can have the same name and score. A match
        // at index 2 returns place 3.
        if (best[i]->sequence == *entered) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return 0;
}

} // namespace Game
