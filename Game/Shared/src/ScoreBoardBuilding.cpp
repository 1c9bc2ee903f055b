/*
 * Builds the scene objects of a high-score board and of the name entry that submits to it.
 * AddBoard lays out the heading, the rows, their pool and the status line, then wires them into a
 * ScoreBoard; the pool makes its rows from RowTemplate, whose parts ScoreBoard fills in through
 * ScoreRowView. AddNameEntry needs a finished board, as it ties a text field and a Save button to
 * a ScoreSubmitter for it. Rows and heading take their columns from the same constants, so a
 * column moved there moves in both.
 */
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/Palette.h"

#include "Common.Components/Comment.h"
#include "Common.Components/Grid/GridContainer.h"
#include "Common.Components/Grid/GridRow.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiLayoutElement.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Engine/Ui/UiVerticalLayout.h"
#include "Game/Content/ScoreArt.h"
#include "Game/Shared/ScoreRowView.h"
#include "Game/Shared/ScoreTable.h"
#include "Swarm/SwarmItem.h"

namespace Game::ScoreBoardBuilding {

namespace {

using namespace SceneBuilding;
using Engine::Color;
using Engine::SceneObject;
using Engine::UiText;
using Engine::Vector2;

// A part of a row template: made with the engine's object maker, as templates are.
SceneObject& RowPart(SceneObject& row, const char* name, Vector2 position, Vector2 size) {
    SceneObject& part = Engine::CreateObject(name);
    part.GetTransform().SetParent(&row.GetTransform(), false);
    AddRect(part, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return part;
}

// Made with empty text; ScoreBoard::Fill writes the real one each time the row is given an entry.
UiText& RowText(SceneObject& row, const char* name, Vector2 position, float width, float fontSize,
                UiText::Alignment alignment, bool bold = false) {
    auto& text = AddText(RowPart(row, name, position, {width, ROW_HEIGHT}), "", fontSize, Palette::INK, bold);
    text.alignment = alignment;
    return text;
}

// The board's columns across its BOARD_WIDTH, from its centre: the heading's captions stand over them.
struct Column {
    // The middle of the column, not its left edge: NAME, at -58 and 170 wide, runs from -143 to
    // 27.
    float x;
    float width;
};
constexpr Column PLACE{-190, 30};
// The medal is 26 wide, so it runs from -173 to -147, between the place's right edge at -175 and
// the name's left edge at -143.
constexpr float MEDAL_X = -160;
constexpr Column NAME{-58, 170};
// The mark is 40 wide, so it starts at 31, 4 units after the name column ends.
constexpr float NEW_MARK_X = 51;
constexpr Column POINTS{90, 50};
// "2026-12-31" at the date's size, right-aligned 3 units inside the board's edge.
constexpr Column DATE{160, 84};

// Each part that changes from entry to entry is stored in the ScoreRowView. ScoreBoard::Fill
// reaches the parts only through it and skips those not set, so a new part must be added in both
// places.
void BuildRow(SceneObject& root) {
    const auto& art = Content::GetScoreArt();
    root.AddComponent<SwarmItem>();
    AddRect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {BOARD_WIDTH, ROW_HEIGHT});
    // The same height that AddBoard reckons with when it puts the status line below a full board.
    root.AddComponent<Engine::UiLayoutElement>().minHeight = ROW_HEIGHT;
    auto& background = AddImage(root, art.white);
    background.raycastTarget = false;
    root.AddComponent<Common::GridRow>().background = background;
    auto& view = root.AddComponent<ScoreRowView>();
    view.rank = RowText(root, "Place", {PLACE.x, 0}, PLACE.width, 20, UiText::Alignment::Center, true);
    SceneObject& medal = RowPart(root, "Medal", {MEDAL_X, 0}, {26, 26});
    // Has no sprite yet: Fill sets one for the first three places and switches the object off for
    // the others.
    auto& medalImage = AddImage(medal, nullptr);
    medalImage.raycastTarget = false;
    view.medal = medalImage;
    // A name of wide letters is drawn smaller to the column's width, clear of the "new" mark.
    auto& name = RowText(root, "Name", {NAME.x, 0}, NAME.width, 20, UiText::Alignment::Left);
    name.shrinkToFit = true;
    view.name = name;
    SceneObject& mark = RowPart(root, "New", {NEW_MARK_X, 0}, {40, 20});
    AddImage(mark, art.white, {0.85f, 0.25f, 0.2f, 1}).raycastTarget = false;
    AddText(RowPart(mark, "Caption", {0, 0}, {40, 20}), "new", 15, {1, 1, 1, 1}, true);
    // Off in the template; Fill turns it on for the highlighted entry alone.
    mark.SetActive(false);
    view.newMark = mark;
    view.points = RowText(root, "Points", {POINTS.x, 0}, POINTS.width, 22, UiText::Alignment::Right, true);
    view.date = RowText(root, "Date", {DATE.x, 0}, DATE.width, 15, UiText::Alignment::Right);
}

} // namespace

const Engine::ObjectTemplate& RowTemplate() {
    // One template serves every board. AddBoard gives its address to the pool, so it has to stay
    // in place as long as any board does, which the static ensures. Its name must be the one set
    // as the grid's gridRowPrefabName.
    static const Engine::ObjectTemplate rowTemplate(std::string(ScoreBoard::ROW_PREFAB), &BuildRow);
    return rowTemplate;
}

// All boards share this one dictionary, so changing an entry changes them all. The keys are the
// names that ScoreBoard looks up in Refresh and Fill.
std::shared_ptr<Common::ColorDictionary> Colors() {
    static const auto colors = [] {
        auto made = std::make_shared<Common::ColorDictionary>();
        made->entries = {
            {std::string(ScoreBoard::ODD_ROW), {1.0f, 0.97f, 0.9f, 0.95f}},
            {std::string(ScoreBoard::EVEN_ROW), {0.95f, 0.88f, 0.76f, 0.95f}},
            {std::string(ScoreBoard::HIGHLIGHT_ROW), {1.0f, 0.84f, 0.4f, 1.0f}},
        };
        return made;
    }();
    return colors;
}

std::shared_ptr<Common::SpriteDictionary> Medals() {
    static const auto medals = [] {
        const auto& art = Content::GetScoreArt();
        auto made = std::make_shared<Common::SpriteDictionary>();
        // Paired by index: the first picture gets the name MEDALS[0], which Fill asks for at place
        // 1. The order of the art is therefore the order of the places, and MEDALS needs a name
        // for each picture.
        for (size_t i = 0; i < art.medals.size(); ++i) {
            made->entries.push_back({std::string(ScoreBoard::MEDALS[i]), art.medals[i]});
        }
        return made;
    }();
    return medals;
}

// The name also starts the names of the rows' object, the pool, the status line and each filled
// row, so two boards in one scene need different names to be told apart.
ScoreBoard& AddBoard(Engine::Scene& scene, SceneObject& parent, std::string name, Vector2 top,
                     std::string game, const BoardLook& look) {
    const float headingHeight = 28.0f;
    // The board's object spans the heading and the rows' room; the rows grow down from under the heading.
    SceneObject& boardObject =
        UiElement(scene, parent, name, top, {BOARD_WIDTH, headingHeight}, {0.5f, 0.5f}, {0.5f, 1.0f});
    boardObject.AddComponent<Common::Comment>().SetText(
        "A high-score board: rows come from the pool beside it and go back to it when the board closes.");
    SceneObject& heading = UiElement(scene, boardObject, "Heading", {0, 0}, {BOARD_WIDTH, headingHeight},
                                     {0.5f, 1.0f}, {0.5f, 1.0f});
    struct Caption {
        const char* caption;
        Column column;
        UiText::Alignment alignment;
    };
    // The "Score" caption gets 10 units more than its column, all on the left: its middle moves
    // from 90 to 85 and its width grows from 50 to 60, so its right edge stays at 115, over the
    // right edge of the points.
    const Caption columns[] = {{"#", PLACE, UiText::Alignment::Center},
                               {"Name", NAME, UiText::Alignment::Left},
                               {"Score", {POINTS.x - 5, POINTS.width + 10}, UiText::Alignment::Right},
                               {"Date", DATE, UiText::Alignment::Right}};
    for (const Caption& column : columns) {
        auto& text = AddText(UiElement(scene, heading, column.caption, {column.column.x, 0},
                                       {column.column.width, headingHeight}),
                             column.caption, 18, look.headingColor, true);
        text.alignment = column.alignment;
    }

    // Starts with no height, directly under the heading. Its pivot is at the top, so added height
    // goes downwards and the first row stays where it is.
    SceneObject& rows = UiElement(scene, boardObject, name + ".Rows", {0, -headingHeight}, {BOARD_WIDTH, 0},
                                  {0.5f, 1.0f}, {0.5f, 1.0f});
    rows.AddComponent<Engine::UiVerticalLayout>();
    // Made in the scene itself and not under the board's object, so hiding the board does not
    // switch the pool off with it.
    SceneObject& poolObject = scene.CreateObject(name + ".Pool");
    // Nothing is made ahead: a row handed out draws its life span from the game's random numbers, and a
    // board that is not shown must not change a seeded play.
    auto& pool = AddPool(poolObject, {{&RowTemplate(), 0, 0}});
    auto& grid = rows.AddComponent<Common::GridContainer>();
    grid.gridRowPool = pool;
    // Names which of the pool's templates the grid takes its rows from; it must match the name
    // given in RowTemplate.
    grid.gridRowPrefabName = std::string(ScoreBoard::ROW_PREFAB);

    // Below the room of a full board, so that it never covers a row.
    const float statusY = -headingHeight - ROW_HEIGHT * static_cast<float>(ScoreTable::MAX_ENTRIES) - 18.0f;
    // Placed by its middle, 18 units below the last possible row. Being 28 high it reaches 14 up
    // from there, which leaves a gap of 4.
    auto& status = AddText(UiElement(scene, boardObject, name + ".Status", {0, statusY}, {BOARD_WIDTH, 28},
                                     {0.5f, 1.0f}, {0.5f, 0.5f}),
                           "", 20, look.textColor, false);

    // ScoreBoard::OnCreated insists on a grid, colors, medals and a game that is not empty, so
    // none of these four may be left out below.
    auto& board = boardObject.AddComponent<ScoreBoard>();
    board.grid = grid;
    board.colors = Colors();
    board.medals = Medals();
    board.game = std::move(game);
    board.statusLabel = status;
    // With the name "Best" the second row's points become "Best.2.Points".
    board.rowNamePrefix = name + ".";
    return board;
}

// The score comes as a function and is not called here, only handed on, so the entry can be built
// before there is a score to save.
ScoreSubmitter& AddNameEntry(Engine::Scene& scene, SceneObject& parent, Vector2 position, ScoreBoard& board,
                             std::string game, std::function<int32_t()> score, const ButtonStyle& buttonStyle,
                             Color buttonTint, const BoardLook& look) {
    const auto& art = Content::GetScoreArt();
    SceneObject& entry = UiElement(scene, parent, "NameEntry", position, {BOARD_WIDTH, 56});
    AddText(UiElement(scene, entry, "NameCaption", {-160, 0}, {100, 40}), "Name", 24, look.textColor, true);
    SceneObject& fieldObject = UiElement(scene, entry, "NameField", {-10, 0}, {200, 44});
    AddImage(fieldObject, art.white, {1, 1, 1, 0.95f});
    // The text is 184 wide in a field of 200, which leaves 8 units free on either side. A long
    // name shrinks to that width.
    auto& label =
        AddText(UiElement(scene, fieldObject, "Text", {0, 0}, {184, 40}), "", 24, look.textColor, false);
    label.alignment = UiText::Alignment::Left;
    label.shrinkToFit = true;
    auto& field = fieldObject.AddComponent<Engine::UiInputField>();
    // Taken from the score table, so that the field's limit follows the table's own when that
    // changes.
    field.characterLimit = static_cast<int32_t>(ScoreTable::MAX_NAME_LENGTH);
    field.textLabel = label;
    auto& save =
        AddButton(scene, entry, "SaveScoreButton", "Save", {155, 0}, {100, 50}, buttonTint, buttonStyle);

    auto& submitter = entry.AddComponent<ScoreSubmitter>();
    submitter.nameField = field;
    submitter.board = board;
    submitter.entry = entry;
    submitter.game = std::move(game);
    submitter.score = std::move(score);
    // The button and the field's own submit lead to the same method, so both ways of saving behave
    // alike. The submitter is bound by reference and sits on the entry object that holds the
    // button and the field.
    save.Bind<&ScoreSubmitter::Submit>(submitter);
    field.BindSubmit<&ScoreSubmitter::Submit>(submitter);
    return submitter;
}

} // namespace Game::ScoreBoardBuilding
