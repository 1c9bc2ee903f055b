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
            EXPECT_EQ(PlayedGames::FromText(PlayedGames::ToText(*games), error), games);
        }
    }
}

class PlayedGamesFile : public ::testing::Test {
protected:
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
    EXPECT_EQ(Text(), "LugawPlayed 1\nVoter\nPorridge\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "Played.txt.tmp"));
}

TEST_F(PlayedGamesFile, ABrokenFileShowsTheHintsAndIsReplacedByAGoodList) {
    const std::string broken[] = {"<html>not a list</html>\nVoter\n", std::string(5000, 'x'), ""};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text.substr(0, 30));
        Write(text);
        EXPECT_TRUE(PlayedGames::Read(file).empty());
        EXPECT_TRUE(PlayedGames::MarkPlayed(file, "Porridge"));
        EXPECT_EQ(Text(), "LugawPlayed 1\nPorridge\n");
    }
    // A folder where the file should be cannot be read or replaced: no game counts as played.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "inside");
    EXPECT_TRUE(PlayedGames::Read(file).empty());
    EXPECT_FALSE(PlayedGames::MarkPlayed(file, "Voter"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Played.txt.tmp"));
}

} // namespace
