/*
 * Checks how ScoreTable ranks plays, cleans player names and keeps its text file whole. The
 * ranking and name tests work in memory; the others give each test a temporary folder and compare
 * the exact bytes of Scores.txt, or load it into a fresh table to see what reached the disk.
 * Saving is checked as a merge with the file as it stands, under a lock file, so that several
 * tables or processes can share one path. The remaining tests feed Load damaged, unreadable,
 * oversized or missing files and check what is logged, what is set aside and what is left
 * untouched.
 */
#include "LogCapture.h"

#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/ScoreTable.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Game::ScoreTable;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Turns the ranked plays into "name:score" strings, so one ElementsAre checks order, names and
// scores together.
std::vector<std::string> Names(const ScoreTable& table, const char* game) {
    std::vector<std::string> names;
    for (const Game::ScoreEntry* entry : table.Best(game)) {
        names.push_back(entry->name + ":" + std::to_string(entry->score));
    }
    return names;
}

// Binary mode keeps the bytes as they are for exact comparison. A file that can't be opened reads
// as empty text.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces any earlier content. The temporary stream is destroyed at the end of the statement, so
// the text is flushed and the file closed before the caller goes on.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ScoreFileTest : public ::testing::Test {
protected:
    // The test's own name is part of the folder name, so different tests running side by side
    // don't delete each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lugaw-score-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::path path = folder / "Scores.txt";
    void SetUp() override {
        // A run that was cut short can leave its folder behind, so it is emptied before use as
        // well as after.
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

    // Three Voter plays and these seven fill the ten places. The seven tie at 2 points, so Low0 to
    // Low6 rank in the order they were added.
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(table.Add("Voter", "Low" + std::to_string(i), 2, "2026-01-03"));
    }
    ASSERT_EQ(table.Best("Voter").size(), ScoreTable::MAX_ENTRIES);
    // An 11th play no better than the 10th does not enter: a lower score, or the same score later.
    EXPECT_FALSE(table.Add("Voter", "Worse", 1, "2026-01-04"));
    EXPECT_FALSE(table.Add("Voter", "Tied", 2, "2026-01-04"));
    // Of the tied plays the latest ranks last, so Low6 is the one to go next.
    EXPECT_EQ(table.Best("Voter").back()->name, "Low6");
    // A better one pushes the 10th out; the other game is untouched.
    auto entered = table.Add("Voter", "Better", 3, "2026-01-04");
    ASSERT_TRUE(entered);
    // Add returns the play number, which is the key for Find, and not the rank.
    EXPECT_EQ(table.Find(*entered)->name, "Better");
    EXPECT_EQ(table.Best("Voter").size(), ScoreTable::MAX_ENTRIES);
    // 3 points rank below 7, 5 and 5 and above the 2s, so the play lands at index 3. Low6 drops
    // out, which leaves Low5 at the end.
    EXPECT_EQ(table.Best("Voter")[3]->name, "Better");
    EXPECT_EQ(table.Best("Voter").back()->name, "Low5");
    EXPECT_THAT(Names(table, "Porridge"), ElementsAre("Pat:1"));
}

TEST(ScoreTableTest, NamesAreCleanedCutAndKeptAsPlainText) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Blanks are trimmed at the ends only, so the no-break space inside Ann Lee stays, and a name
    // with nothing left becomes "Player". Control characters are removed wherever they stand,
    // without a space in their place. The two long cases both keep sixteen characters: the letters
    // stop at P, and seventeen two-byte characters become sixteen, which is 32 bytes.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Ann  ", "Ann"},
        {"", "Player"},
        {" \t\n", "Player"},
        {"A\tB\nC\rD\x7f", "ABCD"},     // no control character can break a line of the file
        {"Jos\xc3\xa9", "Jos\xc3\xa9"}, // UTF-8 kept
        // Characters that show nothing are blanks: no-break, zero-width and ideographic spaces, the
        // line separator, the byte-order mark, direction marks.
        {"\xc2\xa0\xe2\x80\x8b\xe2\x80\xa8\xef\xbb\xbf\xe3\x80\x80\xe2\x80\x8e\xe2\x80\x8f", "Player"},
        {"\xe2\x80\x8b Ann\xc2\xa0Lee\xe3\x80\x80", "Ann\xc2\xa0Lee"},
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
    // After the header comes one line per play: game, score, play number, date and name, with tabs
    // between. Lines stand in the order of play, not by rank, and play numbers run across games,
    // so Bo's only Porridge play is number 2.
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
    // A folder where the lock file should be: the lock can't be taken, so nothing is written.
    std::filesystem::create_directories(folder / "Scores.txt.lock");
    ScoreTable table;
    table.Add("Voter", "Ben", 5, "2026-01-02");
    // Capture starts just before the save, so the single error counted below belongs to it.
    LogCapture log;
    EXPECT_FALSE(table.Save(path));
    ASSERT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_THAT(log.Messages(Engine::LogType::Error)[0], HasSubstr(path.string()));
    EXPECT_EQ(Read(path), "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\n");
}

TEST_F(ScoreFileTest, TwoWindowsOpenAtOnceBothKeepTheirPlays) {
    ScoreTable first;
    ScoreTable second;
    // Neither table finds a file yet, so both start empty and would number their first play 1.
    first.Load(path);
    second.Load(path);
    ASSERT_TRUE(second.Enter(path, "Voter", "Bob", 4, "2026-01-01"));
    // The first window never saw Bob: its play is added to the file as it is now.
    auto ann = first.Enter(path, "Voter", "Ann", 4, "2026-01-02");
    ASSERT_TRUE(ann);
    // Bob already holds number 1 in the file, so Ann can't keep it. Enter returns the number she
    // has after the merge, and that number must find her in the table held in memory.
    EXPECT_EQ(first.Find(*ann)->name, "Ann");
    ScoreTable again;
    again.Load(path);
    EXPECT_THAT(Names(again, "Voter"), ElementsAre("Bob:4", "Ann:4"));
    // The second window numbers Cy 2 in memory, as the file numbers Ann: its save keeps both.
    second.Add("Voter", "Cy", 9, "2026-01-03");
    // Save merges too: this table has never loaded Ann, yet writing it must not drop her. Play
    // numbers alone therefore can't decide whether two plays are the same.
    EXPECT_TRUE(second.Save(path));
    again.Load(path);
    EXPECT_THAT(Names(again, "Voter"), ElementsAre("Cy:9", "Bob:4", "Ann:4"));
}

// Two forked children write the same two files as fast as they can while the parent keeps reading
// the score file. Afterwards the parent checks that both children succeeded, that no read met a
// partial file and that the plays which should rank are there.
TEST_F(ScoreFileTest, TwoProcessesSavingAtOnceLoseNothingAndNeverLeaveACutFile) {
    constexpr int PLAYS = 40;
    const std::filesystem::path played = folder / Game::PlayedGames::FILE_NAME;
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            LogCapture log;
            ScoreTable table;
            table.Load(path);
            int failures = 0;
            for (int k = 0; k < PLAYS; ++k) {
                // The two interleave their scores, so the best ten hold plays of both.
                const std::string name = "c" + std::to_string(child) + "k" + std::to_string(k);
                // Child 0 scores the even numbers 0 to 78 and child 1 the odd numbers 1 to 79. The
                // best ten are therefore 79 down to 70, taken in turn from both, starting with
                // c1k39 and c0k39. A lost save near the end would leave a gap in that list.
                table.Enter(path, "Voter", name, 2 * k + child, "2026-01-01");
                // A game that only this child plays, so its ten places depend on this child's
                // saves surviving the other's.
                table.Enter(path, "Only" + std::to_string(child), name, k, "2026-01-01");
                failures += !Game::PlayedGames::MarkPlayed(played, "Game" + name);
            }
            // The child must leave through _exit: returning would run the fixture's TearDown and
            // delete the folder the other processes still use. The result is squeezed to 0 or 1
            // because an exit status keeps only eight bits, and a count of 256 would look like
            // success.
            _exit(failures + static_cast<int>(log.Messages(Engine::LogType::Error).size()) > 0 ? 1 : 0);
        }
        children.push_back(pid);
    }
    // Meanwhile every read finds a whole list.
    int reads = 0;
    int cut = 0;
    // -1 marks a child that has not been collected yet.
    std::vector<int> statuses(children.size(), -1);
    for (bool running = true; running;) {
        running = false;
        for (size_t i = 0; i < children.size(); ++i) {
            // WNOHANG makes waitpid return 0 at once while the child still runs, so the parent can
            // keep reading meanwhile. The mark is then put back to -1 so the child is asked about
            // again on the next turn. A collected child is not waited for twice.
            if (statuses[i] == -1 && waitpid(children[i], &statuses[i], WNOHANG) == 0) {
                statuses[i] = -1;
                running = true;
            }
        }
        // The file may not exist until a child's first save. This step also runs on the turn that
        // finds both children ended, so the final state is read as well.
        if (std::filesystem::exists(path)) {
            ScoreTable reader;
            std::string error;
            // The text is parsed directly instead of through Load, because Load would move a
            // damaged file aside and so disturb the children's saves.
            cut += !reader.FromText(Read(path), error);
            ++reads;
        }
    }
    for (int status : statuses) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed in a child";
    }
    EXPECT_EQ(cut, 0) << "of " << reads << " reads";
    ScoreTable table;
    table.Load(path);
    std::vector<std::string> best;
    for (const Game::ScoreEntry* entry : table.Best("Voter")) {
        best.push_back(entry->name);
    }
    EXPECT_THAT(best, ElementsAre("c1k39", "c0k39", "c1k38", "c0k38", "c1k37", "c0k37", "c1k36", "c0k36",
                                  "c1k35", "c0k35"));
    EXPECT_EQ(table.Best("Only0").size(), ScoreTable::MAX_ENTRIES);
    EXPECT_EQ(table.Best("Only1").size(), ScoreTable::MAX_ENTRIES);
    // The names marked are all different, so two children with 40 marks each must leave 80. Fewer
    // would mean that one process overwrote the other's list.
    EXPECT_EQ(Game::PlayedGames::Read(played).size(), 2u * PLAYS);
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        EXPECT_THAT(file.path().filename().string(), ::testing::Not(HasSubstr(".tmp")));
    }
}

TEST_F(ScoreFileTest, TheHighestPlayNumberIsNumberedAgainAndNoPlayIsLost) {
    // The first number is the largest a signed 64-bit integer holds, so there is no next one to
    // give. The later play also stands first, so file order and play order disagree.
    Write(path, "LugawScores 1\n"
                "Voter\t5\t9223372036854775807\t2026-01-02\tLast\n"
                "Voter\t5\t9223372036854775806\t2026-01-01\tFirst\n"
                "Porridge\t1\t7\t2026-01-01\tPat\n");
    ScoreTable table;
    LogCapture log;
    table.Load(path);
    auto next = table.Enter(path, "Voter", "New", 5, "2026-01-03");
    ASSERT_TRUE(next);
    // The old plays are numbered again by play order across both games: Pat 7 becomes 1, First
    // becomes 2 and Last becomes 3. The new play is then 4.
    EXPECT_EQ(*next, 4);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    ScoreTable again;
    again.Load(path);
    // Ties still rank in play order.
    EXPECT_THAT(Names(again, "Voter"), ElementsAre("First:5", "Last:5", "New:5"));
    EXPECT_THAT(Names(again, "Porridge"), ElementsAre("Pat:1"));
    // Only the numbers change; the old lines keep their places in the file and the new play is
    // appended.
    EXPECT_EQ(Read(path), "LugawScores 1\nVoter\t5\t3\t2026-01-02\tLast\nVoter\t5\t2\t2026-01-01\tFirst\n"
                          "Porridge\t1\t1\t2026-01-01\tPat\nVoter\t5\t4\t2026-01-03\tNew\n");
}

TEST_F(ScoreFileTest, AFullBoardNeverGrowsPastWhatTheReaderTakes) {
    // Plays of many other games, a line short of the limit.
    ScoreTable table;
    // The size is added up by hand from here, starting with what an empty table writes.
    size_t size = table.ToText().size();
    // A new game name every ten plays keeps each board at ten entries or fewer, so no play is
    // pushed out and each one adds its line. The loop stops once at most 40 bytes are left.
    for (int i = 0; size < ScoreTable::MAX_FILE_SIZE - 40; ++i) {
        const std::string line = "Other" + std::to_string(i / 10) + "\t" + std::to_string(i) + "\t" +
                                 std::to_string(i + 1) + "\t2026-01-01\tSomeone" + std::to_string(i) + "\n";
        table.Add("Other" + std::to_string(i / 10), "Someone" + std::to_string(i), i, "2026-01-01");
        size += line.size();
    }
    // Confirms the hand count, which the rest of the test relies on to be near the limit.
    ASSERT_EQ(table.ToText().size(), size);
    ASSERT_TRUE(table.Save(path));
    ASSERT_LE(std::filesystem::file_size(path), ScoreTable::MAX_FILE_SIZE);
    // The entry at the front is the first play added, the one expected to make room.
    const std::string oldest = table.Entries().front().name;

    ScoreTable next;
    next.Load(path);
    LogCapture log;
    // This line needs 40 bytes plus the digits of its play number, more than the space left, so
    // the table has to drop something to fit it.
    auto entered = next.Enter(path, "Voter", "ABCDEFGHIJKLMNOP", 1000, "2026-01-02");
    ASSERT_TRUE(entered);
    EXPECT_LE(std::filesystem::file_size(path), ScoreTable::MAX_FILE_SIZE);
    // Dropping old plays is reported once as a warning, not as an error.
    EXPECT_EQ(log.Messages(Engine::LogType::Warning).size(), 1u);
    ScoreTable again;
    again.Load(path);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
    EXPECT_THAT(Names(again, "Voter"), ElementsAre("ABCDEFGHIJKLMNOP:1000"));
    for (const Game::ScoreEntry& entry : again.Entries()) {
        EXPECT_NE(entry.name, oldest);
    }
}

TEST_F(ScoreFileTest, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    const std::filesystem::path outside = folder / "outside.txt";
    Write(outside, "not the game's");
    // At the name a temporary file could have, shared or this process's own.
    std::filesystem::create_symlink(outside, folder / "Scores.txt.tmp");
    std::filesystem::create_symlink(outside, folder / ("Scores.txt." + std::to_string(getpid()) + ".tmp"));
    ScoreTable table;
    table.Add("Voter", "Ann", 3, "2026-01-01");
    // The save must still succeed with both names taken. A plain open for writing at either one
    // would follow the link and overwrite outside.txt.
    ASSERT_TRUE(table.Save(path));
    EXPECT_EQ(Read(outside), "not the game's");
    EXPECT_EQ(Read(path), "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\n");
}

TEST_F(ScoreFileTest, AFileThatCannotBeReadIsLeftAloneAndNothingIsSavedOverIt) {
    // A folder in the file's place cannot be read, whoever runs the test.
    std::filesystem::create_directories(path / "inside");
    ScoreTable table;
    LogCapture log;
    table.Load(path);
    // Enter still returns a number: the play counts in memory even though it can't be written.
    EXPECT_FALSE(table.Enter(path, "Voter", "Ann", 3, "2026-01-01") == std::nullopt);
    std::vector<std::string> errors = log.Messages(Engine::LogType::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], HasSubstr("can't be read"));
    EXPECT_THAT(errors[0], HasSubstr("left as it is"));
    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    // A file that can't be read is not treated as a broken one, so nothing is moved aside.
    EXPECT_FALSE(std::filesystem::exists(folder / "Scores.txt.broken"));

    // A file without read permission, where the test's user is bound by it.
    if (geteuid() != 0) {
        std::filesystem::remove_all(path);
        Write(path, "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\n");
        chmod(path.c_str(), 0);
        ScoreTable locked;
        locked.Load(path);
        // The folder itself is still writable, so replacing the file would be possible; the save
        // has to refuse by itself.
        EXPECT_FALSE(locked.Save(path));
        // The mode is restored first, since Read would otherwise return empty text.
        chmod(path.c_str(), 0644);
        EXPECT_EQ(Read(path), "LugawScores 1\nVoter\t3\t1\t2026-01-01\tAnn\n");
        EXPECT_FALSE(std::filesystem::exists(folder / "Scores.txt.broken"));
    }
}

TEST_F(ScoreFileTest, EachBrokenFileIsKeptUnderANameOfItsOwn) {
    const std::string texts[] = {"<html>first</html>\n", "second\n", "third\n"};
    // Each Load moves the bad file away, which frees the path for the next text. The first is kept
    // under the plain .broken name and later ones get .2 and .3, so an earlier copy is not
    // overwritten.
    for (const std::string& text : texts) {
        Write(path, text);
        ScoreTable table;
        LogCapture log;
        table.Load(path);
    }
    EXPECT_EQ(Read(folder / "Scores.txt.broken"), texts[0]);
    EXPECT_EQ(Read(folder / "Scores.txt.broken.2"), texts[1]);
    EXPECT_EQ(Read(folder / "Scores.txt.broken.3"), texts[2]);
}

TEST_F(ScoreFileTest, ABrokenOrForeignFileIsReportedKeptAsideAndTheTableStartsEmpty) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The reason has to name the line and, for a bad field, quote its value. Play numbers must not
    // repeat within a file. The last text passes the size limit by just the 14 bytes of its header
    // line.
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
        // Without this the later cases would be kept under numbered names, and the check of the
        // plain name would read an old file.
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
        // The bad file is moved, not copied, so the next save starts from a free path.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(Read(folder / "Scores.txt.broken"), c.text);
    }
}

TEST_F(ScoreFileTest, AMissingFileIsAnEmptyTableAndNoError) {
    // No file is the normal state before the first save, so it must stay silent, unlike the empty
    // file in the broken cases.
    LogCapture log;
    ScoreTable table;
    table.Load(path);
    EXPECT_TRUE(table.Entries().empty());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

} // namespace
