/*
 * Drives the mute button with simulated pointer input and checks that the mixer's muted state, the
 * icon's sprite and the clicks in the mixer's history agree. The muted state is reached through
 * static calls and not through the scene, so the fixture resets it before and after each test. A
 * frame has to be stepped after a press or a change before the icon is read.
 */
#include "HeadlessFixture.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Content/UiArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Shared/MuteButton.h"

#include <gtest/gtest.h>

namespace {

class MuteButtonTest : public HeadlessFixture {
protected:
    Engine::UiImage* icon = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        Engine::AudioMixer::SetMuted(false);
        StartScene([this](Engine::Scene& scene) {
            auto& source = scene.CreateObject("Sounds").AddComponent<Engine::AudioSource>();
            Engine::SceneObject& canvas = Game::SceneBuilding::UiRoot(scene, "Canvas", {540, 960});
            canvas.AddComponent<Engine::UiCanvas>();
            const auto& art = Game::Content::GetUiArt();
            auto& toggle = Game::SceneBuilding::AddMuteButton(
                scene, canvas, {-16, -16}, {1, 1},
                {art.soundOn, art.soundOff, Game::Content::GetUiSounds().click}, source);
            // The image sits on the same object as the toggle. The pointer is good only as long as
            // this scene lives.
            icon = toggle.Owner().GetComponent<Engine::UiImage>();
        });
        StepFrames(1);
        // Whatever started while the scene was built or in its first frame must not be counted as
        // a click.
        Engine::AudioMixer::ClearHistory();
    }
    void TearDown() override {
        Engine::AudioMixer::SetMuted(false);
        HeadlessFixture::TearDown();
    }

    void Press() {
        Engine::SceneObject* button = Engine::FindActiveObject("MuteButton");
        Engine::Vector2 at = Engine::UiCanvas::ScreenRect(*button->GetComponent<Engine::UiRect>()).Center();
        // The press and the release each get a frame of their own, so the pointer is seen going
        // down and then up.
        platform.Press(at);
        StepFrames(1);
        platform.Release(at);
        StepFrames(1);
    }
    size_t Clicks() const {
        size_t n = 0;
        for (const auto& started : Engine::AudioMixer::History()) {
            n += started.clipName == "Click" ? 1u : 0u;
        }
        return n;
    }
};

TEST_F(MuteButtonTest, APressMutesAndUnmutesWithTheIconShowingTheStateAndAClickWhenSoundReturns) {
    EXPECT_EQ(icon->sprite->name, "Ui/SoundOn");
    Press();
    EXPECT_TRUE(Engine::AudioMixer::IsMuted());
    EXPECT_EQ(icon->sprite->name, "Ui/SoundOff");
    EXPECT_EQ(Clicks(), 0u) << "a click started while muted would never be heard";
    Press();
    EXPECT_FALSE(Engine::AudioMixer::IsMuted());
    EXPECT_EQ(icon->sprite->name, "Ui/SoundOn");
    // The count runs over both presses, so one click in all belongs to the press that unmuted.
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(MuteButtonTest, TheIconFollowsAMuteMadeElsewhereInTheNextFrame) {
    Engine::AudioMixer::SetMuted(true); // what the M key does
    // Nothing is pressed in this test, so the icon can change only by following the mixer's state
    // as the frame runs.
    StepFrames(1);
    EXPECT_EQ(icon->sprite->name, "Ui/SoundOff");
    Engine::AudioMixer::SetMuted(false);
    StepFrames(1);
    EXPECT_EQ(icon->sprite->name, "Ui/SoundOn");
}

} // namespace
