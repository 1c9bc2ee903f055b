#include "LogCapture.h"

#include "Game/Shared/ScoreTable.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Game::ScoreTable;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> Names(const ScoreTable& table, const char* game) {
    std::vector<std::string> names;
    for (const Game::ScoreEntry* entry : table.Best(game)) {
        names.push_back(entry->name + ":" + std::to_string(entry->score));
    }
    return names;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ScoreFileTest : public ::testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lugaw-score-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::path path = folder / "Scores.txt";
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST(ScoreTableTest, KeepsEachGamesBestTenHigherScoreFirstEarlierPlayFirstOnATie) {
    ScoreTable table;
    EXPECT_TRUE(table.Add("Voter", "Ann", 5, "2026-01-01"));
    EXPECT_TRUE(table.Add("Voter", "Ben", 7, "2026-01-01"));
    EXPECT_TRUE(table.Add("Voter", "Cy", 5, "2026-01-02")); // ties Ann, played later
    EXPECT_TRUE(table.Add("Porridge", "Pat", 1, "2026-01-02"));
    EXPECT_THAT(Names(table, "Voter"), ElementsAre("Ben:7", "Ann:5", "Cy:5"));
    EXPECT_THAT(Names(table, "Porridge"), ElementsAre("Pat:1"));

    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(table.Add("Voter", "Low" + std::to_string(i), 2, "2026-01-03"));
    }
    ASSERT_EQ(table.Best("Voter").size(), ScoreTable::MAX_ENTRIES);
    // An 11th play no better than the 10th does not enter: a lower score, or the same score later.
    EXPECT_FALSE(table.Add("Voter", "Worse", 1, "2026-01-04"));
    EXPECT_FALSE(table.Add("Voter", "Tied", 2, "2026-01-04"));
    EXPECT_EQ(table.Best("Voter").back()->name, "Low6");
    // A better one pushes the 10th out; the other game is untouched.
    auto entered = table.Add("Voter", "Better", 3, "2026-01-04");
    ASSERT_TRUE(entered);
    EXPECT_EQ(table.Find(*entered)->name, "Better");
    EXPECT_EQ(table.Best("Voter").size(), ScoreTable::MAX_ENTRIES);
    EXPECT_EQ(table.Best("Voter")[3]->name, "Better");
    EXPECT_EQ(table.Best("Voter").back()->name, "Low5");
    EXPECT_THAT(Names(table, "Porridge"), ElementsAre("Pat:1"));
}

TEST(ScoreTableTest, NamesAreCleanedCutAndKeptAsPlainText) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Ann  ", "Ann"},
        {"", "Player"},
        {" \t\n", "Player"},
        {"A\tB\nC\rD\x7f", "ABCD"},           // no control character can break a line of the file
        {"Jos\xc3\xa9", "Jos\xc3\xa9"},       // UTF-8 kept
        {"bad\xff\xc3(", "bad("},             // ill-formed bytes dropped
        {"<b>Bo</b>&amp;", "<b>Bo</b>&amp;"}, // markup is shown as the text it is
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9"}, // cut by characters, not bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreTable::CleanName(c.typed), c.kept) << c.typed;
    }
}

TEST_F(ScoreFileTest, ASavedTableReadsBackAndLeavesNoTemporaryFile) {
    ScoreTable table;
    table.Add("Voter", "Ann", 3, "2026-01-01");
    table.Add("Porridge", "Bo", 9, "2026-01-02");
    ASSERT_TRUE(table.Save(path));
    EXPECT_FALSE(std::filesystem::exists(folder / "Scores.txt.tmp"));
    EXPECT_EQ(Read(path), "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\nPorridge\t9\t2\t2026-01-02\tBo\n");

    ScoreTable again;
    again.Load(path);
    EXPECT_THAT(Names(again, "Voter"), ElementsAre("Ann:3"));
    EXPECT_THAT(Names(again, "Porridge"), ElementsAre("Bo:9"));
    // Play numbers go on from the file's, so ties stay in play order across runs.
    auto next = again.Add("Voter", "Cy", 3, "2026-01-03");
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, 3);
    EXPECT_THAT(Names(again, "Voter"), ElementsAre("Ann:3", "Cy:3"));
}

TEST_F(ScoreFileTest, AFailedSaveIsReportedWithItsPathAndKeepsTheOldFile) {
    Write(path, "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\n");
    // A folder where the temporary file should be: it cannot be written.
    std::filesystem::create_directories(folder / "Scores.txt.tmp");
    ScoreTable table;
    table.Add("Voter", "Ben", 5, "2026-01-02");
    LogCapture log;
    EXPECT_FALSE(table.Save(path));
    ASSERT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_THAT(log.Messages(Engine::LogType::Error)[0], HasSubstr(path.string()));
    EXPECT_EQ(Read(path), "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\n");
}

TEST_F(ScoreFileTest, ABrokenOrForeignFileIsReportedKeptAsideAndTheTableStartsEmpty) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"foreign", "<html>hello</html>\n", "line 1: not a score list"},
        {"empty", "", "line 1: the file is empty"},
        {"missing field", "LugawScores 1\nVoter\t3\t1\t2026-01-01\n", "line 2: expected 5 fields"},
        {"bad score", "LugawScores 1\nVoter\tlots\t1\t2026-01-01\tAnn\n", "line 2: 'lots' is not a score"},
        {"bad game", "LugawScores 1\nVo ter\t3\t1\t2026-01-01\tAnn\n", "line 2: 'Vo ter' is not a game"},
        {"repeated play", "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\nVoter\t4\t1\t2026-01-01\tBo\n",
         "line 3: '1' is not a new play number"},
        {"bad date", "LugawScores 1\nVoter\t3\t1\tyesterday\tAnn\n", "line 2: 'yesterday' is not a date"},
        {"too large", "LugawScores 1\n" + std::string(ScoreTable::MAX_FILE_SIZE, '#'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder / "Scores.txt.broken");
        Write(path, c.text);
        ScoreTable table;
        table.Add("Voter", "Left", 1, "2026-01-01"); // whatever was held before is replaced
        LogCapture log;
        table.Load(path);
        EXPECT_TRUE(table.Entries().empty());
        std::vector<std::string> errors = log.Messages(Engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(path.string()));
        EXPECT_THAT(errors[0], HasSubstr(c.reason));
        EXPECT_THAT(errors[0], HasSubstr("Scores.txt.broken"));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(Read(folder / "Scores.txt.broken"), c.text);
    }
}

TEST_F(ScoreFileTest, AMissingFileIsAnEmptyTableAndNoError) {
    LogCapture log;
    ScoreTable table;
    table.Load(path);
    EXPECT_TRUE(table.Entries().empty());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

} // namespace
