/*
 * Checks a dictionary that finds colours by exact id among a list of entries. An unknown id is
 * logged and answered with a fallback, while a repeated id makes the lookup throw.
 */
#include "LogCapture.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/ColorDictionary.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

TEST(ColorDictionary, FindsEntriesAndAMissingIdIsLoggedAndTransparentBlack) {
    Common::ColorDictionary colors;
    colors.entries = {{"OddRow", {1, 0, 0, 1}}, {"EvenRow", {0, 0, 1, 0.5f}}};
    LogCapture log;
    EXPECT_EQ(colors.Get("EvenRow"), Engine::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(colors.Get("oddrow"), Engine::Color(0, 0, 0, 0)); // ids are exact
    EXPECT_EQ(colors.Get(""), Engine::Color(0, 0, 0, 0));
    EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre("oddrow", ""));
}

TEST(ColorDictionary, ARepeatedIdFailsEveryLookupNamingTheId) {
    Common::ColorDictionary colors;
    colors.entries = {{"A", {1, 1, 1, 1}}, {"B", {0, 0, 0, 1}}, {"A", {1, 0, 0, 1}}};
    // "B" itself is unique, but the double "A" spoils the whole dictionary. The second attempt
    // shows that a failed build leaves no half-filled lookup behind that would then answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            colors.Get("B");
            FAIL() << "a repeated id must not be taken";
        } catch (const Common::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "The id \"A\" is in the dictionary's entries more than once.");
        }
    }
    // Once the entries are mended, the lookup is built again.
    colors.entries.pop_back();
    // The entries were changed directly, so the dictionary has to be told to drop what it derived
    // from them.
    colors.Invalidate();
    EXPECT_EQ(colors.Get("B"), Engine::Color(0, 0, 0, 1));
}

} // namespace
