/*
 * Pins down how strictly a volume is read from the settings text and how it is written. Each value
 * is put after a good header and key, so a refusal can only come from the value itself.
 */
#include "Game/Shared/PlayerSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Game::PlayerSettings;

std::optional<float> MusicVolumeOf(const std::string& value) {
    std::string error;
    const auto settings = PlayerSettings::FromText(
        std::string(PlayerSettings::HEADER) + "\nMusicVolume " + value + "\n", error);
    // An empty optional means the text was refused, which keeps it apart from the valid volume 0.
    return settings ? std::optional<float>(settings->musicVolume) : std::nullopt;
}

TEST(PlayerSettingsVolume, IsADecimalFromZeroToOne) {
    const struct {
        const char* text;
        std::optional<float> volume;
    } cases[] = {
        {"0", 0.0f},
        {"1", 1.0f},
        {"0.5", 0.5f},
        {"1.00", 1.0f},
        {"0.25", 0.25f},
        {"000.75", 0.75f},
        {"", std::nullopt},
        {"-0.1", std::nullopt},
        {"1.5", std::nullopt},
        {"1.01", std::nullopt},
        {"abc", std::nullopt},
        {"nan", std::nullopt},
        {"0,5", std::nullopt},
        {" 0.5", std::nullopt},
        {"0.5 ", std::nullopt},
    };
    // Extra zeros are accepted, but a comma, a missing value or a space on either side refuses the
    // text.
    for (const auto& c : cases) {
        EXPECT_EQ(MusicVolumeOf(c.text), c.volume) << '"' << c.text << '"';
    }
}

TEST(PlayerSettingsVolume, IsWrittenWithTwoDecimalsAndReadBack) {
    PlayerSettings settings;
    settings.musicVolume = 0.75f;
    settings.effectsVolume = 0.05f;
    std::string error;
    const auto read = PlayerSettings::FromText(settings.ToText(), error);
    ASSERT_TRUE(read) << error;
    // Neither volume has more than two decimals, so writing loses nothing and the settings can be
    // compared exactly.
    EXPECT_EQ(*read, settings);
    EXPECT_NE(settings.ToText().find("0.05"), std::string::npos) << settings.ToText();
}

} // namespace
