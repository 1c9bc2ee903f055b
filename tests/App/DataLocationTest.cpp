#include "App/DataLocation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An install prefix of the test's own: <prefix>/bin/lugaw and, where asked, its data folder.
class DataLocation : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("lugaw-data-location-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path Program() const { return root / "prefix" / "bin" / "lugaw"; }
    fs::path Installed() const { return (Program().parent_path() / LUGAW_DATA_FROM_BIN).lexically_normal(); }

    fs::path root;
};

TEST_F(DataLocation, AnInstalledProgramFindsTheDataUnderItsPrefixElseTheFallback) {
    const fs::path fallback = root / "checkout" / "data";
    // A build folder's program: nothing installed beside it.
    EXPECT_EQ(App::ShippedDataFolder(Program(), fallback), fallback);
    // A folder that holds no game variables is not the game's data.
    fs::create_directories(Installed());
    EXPECT_EQ(App::ShippedDataFolder(Program(), fallback), fallback);
    std::ofstream(Installed() / "GameVariables.xml") << "<GameVariables/>\n";
    EXPECT_EQ(App::ShippedDataFolder(Program(), fallback), Installed());
    // A prefix moved elsewhere finds its own data, not the place it was built for.
    fs::rename(root / "prefix", root / "moved");
    const fs::path moved = root / "moved" / "bin" / "lugaw";
    EXPECT_EQ(App::ShippedDataFolder(moved, fallback),
              (moved.parent_path() / LUGAW_DATA_FROM_BIN).lexically_normal());
    // Where the system does not say where the program is.
    EXPECT_EQ(App::ShippedDataFolder({}, fallback), fallback);
}

TEST(DataLocationProgram, TheRunningProgramIsAFile) {
    const fs::path self = App::ExecutablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

} // namespace
