/*
 * Builds a score board in a headless scene and checks the texts, medals, row colours and row
 * visibility that its UI objects end up with. Both tests start from the same five plays, put
 * straight into the shared ScoreTable, while the persistent data folder points at a scratch folder
 * so that submitting a play writes there. Checks find UI objects by name, as in Board.2.Name,
 * where the number is the row counted from the top. A hidden row counts as absent, because the
 * lookup finds active objects only.
 */
#include "HeadlessFixture.h"
#include "ScratchFolder.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/ScoreBoardBuilding.h"
#include "Game/Shared/ScoreTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Game::ScoreBoard;
using Game::ScoreTable;

class ScoreBoardTest : public HeadlessFixture {
protected:
    std::filesystem::path folder = ScratchFolder::NewFolder("score-board-save");
    Engine::Weak<ScoreBoard> board;

    void SetUp() override {
        HeadlessFixture::SetUp();
        std::filesystem::remove_all(folder);
        Engine::DataFolders::SetPersistent(folder);
        // The table is shared by the whole process, so it is cleared first; plays left from
        // another test would change the ranks.
        ScoreTable& table = ScoreTable::Shared();
        table.Clear();
        table.Add("Voter", "Ann", 4, "2026-01-01");
        // A play of another game sits among the Voter ones, so a board that forgot to filter would
        // show Pat.
        table.Add("Porridge", "Pat", 2, "2026-01-01");
        table.Add("Voter", "Ben", 6, "2026-01-02");
        table.Add("Voter", "Cy", 4, "2026-01-03");
        table.Add("Voter", "Dee", 1, "2026-01-04");
        StartScene([this](Engine::Scene& scene) {
            Engine::SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Engine::UiCanvas>();
            canvas.AddComponent<Engine::UiRect>().size = {540, 960};
            board = Game::ScoreBoardBuilding::AddBoard(scene, canvas, "Board", {0, 300}, "Voter");
        });
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    std::string Text(const std::string& name) const {
        Engine::SceneObject* object = Engine::FindActiveObject(name);
        return object ? object->GetComponent<Engine::UiText>()->text : "<none>";
    }
    // Unlike Text, this needs the object to be active, since the lookup result is used unchecked.
    Engine::Color Background(const std::string& name) const {
        return Engine::FindActiveObject(name)->GetComponent<Engine::UiImage>()->color;
    }
};

TEST_F(ScoreBoardTest, ShowsOneGameBestFirstStripedWithMedalsAndTheNewPlayHighlighted) {
    board->Open();
    EXPECT_EQ(Text("Board.1.Name"), "Ben");
    EXPECT_EQ(Text("Board.2.Name"), "Ann"); // ties Cy, played first
    EXPECT_EQ(Text("Board.3.Name"), "Cy");
    EXPECT_EQ(Text("Board.4.Name"), "Dee");
    EXPECT_EQ(Text("Board.4.Points"), "1");
    EXPECT_EQ(Text("Board.Status"), "");
    EXPECT_EQ(Engine::FindActiveObject("Board.5.Name"), nullptr); // Pat's row is hidden
    EXPECT_EQ(Engine::FindActiveObject("Board.1.Medal")->GetComponent<Engine::UiImage>()->sprite->name,
              "MedalGold");
    EXPECT_EQ(Engine::FindActiveObject("Board.3.Medal")->GetComponent<Engine::UiImage>()->sprite->name,
              "MedalBronze");
    EXPECT_EQ(Engine::FindActiveObject("Board.4.Medal"), nullptr);
    auto colors = Game::ScoreBoardBuilding::Colors();
    EXPECT_EQ(Background("Board.1.Row"), colors->Get(ScoreBoard::ODD_ROW));
    EXPECT_EQ(Background("Board.2.Row"), colors->Get(ScoreBoard::EVEN_ROW));
    EXPECT_EQ(Background("Board.3.Row"), colors->Get(ScoreBoard::ODD_ROW));
    // The height follows the four rows shown, not the five plays in the table.
    EXPECT_EQ(Engine::FindActiveObject("Board.Rows")->GetComponent<Engine::UiRect>()->RectSize().y,
              4 * Game::ScoreBoardBuilding::ROW_HEIGHT);

    // The other game: its one row, restriped from the top.
    board->ShowGame("Porridge");
    EXPECT_EQ(Text("Board.1.Name"), "Pat");
    EXPECT_EQ(Engine::FindActiveObject("Board.2.Name"), nullptr);
    EXPECT_EQ(Background("Board.1.Row"), colors->Get(ScoreBoard::ODD_ROW));

    // A play of 5 enters second, highlighted, and is saved.
    EXPECT_EQ(board->SubmitScore("Voter", "Eve", 5), 2);
    EXPECT_EQ(Text("Board.2.Name"), "Eve");
    EXPECT_EQ(Background("Board.2.Row"), colors->Get(ScoreBoard::HIGHLIGHT_ROW));
    EXPECT_NE(Engine::FindActiveObject("Board.2.New"), nullptr);
    EXPECT_EQ(Engine::FindActiveObject("Board.3.New"), nullptr);
    // A second table read from the disk shows that the play was saved, not just held in memory:
    // four Voter plays plus Eve.
    ScoreTable saved;
    saved.Load(folder / "Scores.txt");
    EXPECT_EQ(saved.Best("Voter").size(), 5u);
    board->Unhighlight();
    EXPECT_EQ(Background("Board.2.Row"), colors->Get(ScoreBoard::EVEN_ROW));
}

TEST_F(ScoreBoardTest, OpeningAndClosingAHundredTimesMakesNoSceneObjectAfterTheFirst) {
    board->Open();
    board->Close();
    StepFrames(1);
    // The baseline is taken after one full open and close, so objects made on first use are
    // already in it.
    const uint32_t live = Engine::Object::LiveCount();
    for (int i = 0; i < 100; ++i) {
        board->Open();
        board->Close();
    }
    StepFrames(1);
    EXPECT_EQ(Engine::Object::LiveCount(), live);
    board->Open();
    EXPECT_EQ(Text("Board.1.Name"), "Ben");
}

} // namespace
