/*
 * Checks that a sprite dictionary returns the very sprite stored under an id, and that an unknown
 * id gives null and is logged as an error.
 */
#include "LogCapture.h"

#include "Common.Components/SpriteDictionary.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::ElementsAre;

TEST(SpriteDictionary, FindsEntriesAndAMissingIdGivesNoSprite) {
    Common::SpriteDictionary sprites;
    auto gold = std::make_shared<Engine::Sprite>();
    sprites.entries = {{"Gold", gold}};
    LogCapture log;
    EXPECT_EQ(sprites.Get("Gold"), gold);
    EXPECT_EQ(sprites.Get("Silver"), nullptr);
    EXPECT_THAT(log.Messages(Engine::LogType::Error), ElementsAre("Silver"));
}

} // namespace
