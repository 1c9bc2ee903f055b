/*
 * Compares the title's cheering frames with a crowd sprite to check that they are drawn at its
 * size times CHEER_SIZE.
 */
#include "Game/Content/VoterArt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Game::Content::VoterArt;

TEST(VoterArt, TheTitlesCheeringVoterIsDrawnAtTheSizeItIsShownNotScaledUp) {
    const VoterArt& art = Game::Content::GetVoterArt();
    const Engine::Sprite& crowd = *art.voters[0][0][0];
    for (const Engine::SpriteRef& frame : art.cheerFrames) {
        ASSERT_TRUE(frame && frame->texture);
        EXPECT_EQ(frame->name, crowd.name); // a pink voter's look, as the crowd's
        // The scaled size is rounded to whole pixels, with one pixel of slack.
        EXPECT_NEAR(frame->textureRect.width, std::round(crowd.textureRect.width * VoterArt::CHEER_SIZE),
                    1.0f);
        EXPECT_NEAR(frame->textureRect.height, std::round(crowd.textureRect.height * VoterArt::CHEER_SIZE),
                    1.0f);
    }
    // Frames 1 and 3 share one sprite, while frame 0 has its own.
    EXPECT_EQ(art.cheerFrames[1], art.cheerFrames[3]);
    EXPECT_NE(art.cheerFrames[0], art.cheerFrames[1]);
}

} // namespace
