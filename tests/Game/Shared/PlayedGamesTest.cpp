/*
 * Checks how the list of played games is read from text and kept in a file. A good text has to
 * survive being written and read back, and a bad one has to give its exact error. In the file,
 * marking a game adds it to the games already there, while a file that is no list counts as empty
 * and is kept under another name at the next marking. The file tests pass their path in, so they
 * stay inside their own temporary folder.
 */
#include "Game/Shared/PlayedGames.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using Game::PlayedGames;

TEST(PlayedGames, TextsThatAreAndAreNotAListOfPlayedGames) {
    struct Case {
        const char* text;
        std::vector<std::string> games; // when it is a list
        const char* error;              // when it is not
    };
    const Case cases[] = {
        {"LugawPlayed 1\n", {}, nullptr},
        {"LugawPlayed 1\nPorridge\nVoter\n", {"Porridge", "Voter"}, nullptr},
        {"LugawPlayed 1\r\nVoter\r\n\r\nVoter", {"Voter"}, nullptr}, // CR LF, blank lines, a repeat
        {"", {}, "it is empty"},
        {"LugawScores 1\nVoter\n", {}, "its first line is not \"LugawPlayed 1\""},
        {"LugawPlayed 1\nVo\x01ter\n", {}, "a line holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto games = PlayedGames::FromText(c.text, error);
        if (c.error) {
            EXPECT_FALSE(games);
            EXPECT_EQ(error, c.error);
        } else {
            ASSERT_TRUE(games) << error;
            EXPECT_EQ(*games, c.games);
            // Both sides are optionals, so a second reading that fails is unequal too. For the
            // text with CR LF and a repeat, this compares the cleaned list, not the original text.
            EXPECT_EQ(PlayedGames::FromText(PlayedGames::ToText(*games), error), games);
        }
    }
}

class PlayedGamesFile : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lugaw-played-test-" + std::to_string(getpid()));
    std::filesystem::path file = folder / PlayedGames::FILE_NAME;

    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Log::SetEchoLevel(Engine::LogType::Exception); // the broken files' warnings are expected
    }
    void TearDown() override {
        Engine::Log::SetEchoLevel(Engine::LogType::Warning);
        std::filesystem::remove_all(folder);
    }
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete when this returns.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string Text() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PlayedGamesFile, AMissingFileIsNoGamePlayedAndEachGameIsWrittenOnce) {
    EXPECT_TRUE(PlayedGames::Read(file).empty());
    EXPECT_TRUE(PlayedGames::MarkPlayed(file, "Voter"));
    EXPECT_TRUE(PlayedGames::MarkPlayed(file, "Porridge"));
    EXPECT_TRUE(PlayedGames::MarkPlayed(file, "Voter"));
    // Games stand in the order they were first marked. Marking Voter again still returns true but
    // adds no line.
    EXPECT_EQ(Text(), "LugawPlayed 1\nVoter\nPorridge\n");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(PlayedGamesFile, ABrokenFileShowsTheHintsIsKeptAsideAndIsReplacedByAGoodList) {
    const std::string broken[] = {"<html>not a list</html>\nVoter\n", std::string(5000, 'x'), ""};
    const char* kept[] = {"Played.txt.broken", "Played.txt.broken.2", "Played.txt.broken.3"};
    for (size_t i = 0; i < std::size(broken); ++i) {
        SCOPED_TRACE(broken[i].substr(0, 30));
        // Replaces the good list left by the round before, so every round starts from a broken
        // file. The kept copies count up, and an earlier one is not overwritten.
        Write(broken[i]);
        EXPECT_TRUE(PlayedGames::Read(file).empty());
        EXPECT_TRUE(PlayedGames::MarkPlayed(file, "Porridge"));
        EXPECT_EQ(Text(), "LugawPlayed 1\nPorridge\n");
        std::ifstream aside(folder / kept[i], std::ios::binary);
        std::stringstream text;
        text << aside.rdbuf();
        EXPECT_EQ(text.str(), broken[i]);
    }
    // A folder where the file should be cannot be read: no game counts as played, and it is left alone.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    EXPECT_TRUE(PlayedGames::Read(file).empty());
    EXPECT_FALSE(PlayedGames::MarkPlayed(file, "Voter"));
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    // This would be the next free name, so its absence shows that the folder was not moved aside.
    EXPECT_FALSE(std::filesystem::exists(folder / "Played.txt.broken.4"));
}

} // namespace
