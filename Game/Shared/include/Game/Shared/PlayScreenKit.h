#pragma once

// The parts both games' play screens are built from, each game passing what differs as data: the game
// camera with its zoom punch, full-screen UI screens, the HUD (score and time plates, the time bar, the
// start countdown), the end screen (a sliding panel with the score, the name entry, the high-score board
// and "Play again"), the sound-effect table, the mute canvas, the music and the flow's object. The
// pause menu and the input layers are built by BuildPlayInput (PlayInputBuilding.h).

#include "CommonCore/Signal/Signal.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/EndScreenSummary.h"
#include "Game/Shared/NameEntry.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/ScoreSubmitter.h"
#include "Game/Shared/SoundEffectManager.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Game::PlayScreenKit {

// A rectangle of a layout table: its anchored position and its size, in canvas units.
struct Box {
    Engine::Vector2 position;
    Engine::Vector2 size;
};

// The games' camera (SceneBuilding::AddMainCamera) with a zoom punch each time `punchTrigger` fires, and
// the bars a screen of another shape leaves beside its picture filled with `backdrop` (the scene's
// background picture) out of focus.
Engine::Camera& AddGameCamera(Engine::Scene& scene, Engine::Color background,
                              Common::Signal::Signal& punchTrigger, const Engine::Sprite& backdrop);

// A screen-sized UI element under `parent`, centred.
Engine::SceneObject& AddScreen(Engine::Scene& scene, Engine::SceneObject& parent, std::string name);

// ---- the HUD ----

// Plates and labels hang from the top corners: the score's from the top left, the time's from the top
// right. A time caption is drawn only when `timeCaption` is given.
struct HudLayout {
    Box scorePlate;
    Box timePlate;
    Engine::Color plateColor;
    const char* timeCaption;
    Box timeCaptionBox;
    const char* scoreCaption;
    Box scoreCaptionBox;
    Box scoreLabel;
    Box timeBar;
    Box timeLeft; // the seconds left, right of the bar
    Engine::Color timeBarEmpty;
    Engine::Color timeBarFill;
    Engine::Vector2 countdownPosition; // from the centre
    Engine::Color countdownColor;
    Engine::Color textColor;
};

struct Hud {
    Engine::SceneObject* root = nullptr;
    Engine::UiText* scoreLabel = nullptr;
    Engine::UiSlider* timeBar = nullptr;
    Engine::UiText* timeLeftLabel = nullptr;
    Engine::UiText* countdownLabel = nullptr;
};

// "Hud" under the canvas: "ScorePlate", "TimePlate", the captions, "ScoreLabel", "TimeBar", "TimeLeft" and
// the start countdown "CountdownLabel" on its plate, hidden until a play starts.
Hud AddHud(Engine::Scene& scene, Engine::SceneObject& canvas, const HudLayout& layout,
           const Engine::SpriteRef& white, const Engine::SpriteRef& countdownPlate);

// ---- the end screen ----

// The panel starts a screen's height above its place and slides down onto it (EndSlideClip).
struct EndScreenLayout {
    const char* rootName;
    const char* panelName;
    Engine::Vector2 panelSize;
    float panelY;             // where the panel's centre comes to rest, from the screen's centre
    Engine::Color shadeColor; // drawn at SHADE_ALPHA once the panel is in
    float headingY;
    const char* captionName;
    const char* caption;
    float captionY;
    const char* scoreName;
    float scoreY;
    Engine::Color scoreColor;
    float boardTop;
    float nameEntryY;
    Box playAgain;
    Engine::Color playAgainTint;
    Box home;
    Engine::Color homeTint;
    Engine::Color nameEntryTint;
    Engine::Color textColor;
};

inline constexpr float END_SLIDE_SECONDS = 0.45f;
inline constexpr float SHADE_ALPHA = 0.55f;

// The clips that slide the end screen in and out, made once by the game.
struct EndSlide {
    Engine::AnimationClipRef in;
    Engine::AnimationClipRef out;
};

// Clips named `inClip` and `outClip` that slide the layout's panel in from a screen's height above and
// out again, fading "Shade" with it; with `showsOnlyInView` the panel is also shown only while in view.
EndSlide MakeEndSlide(const char* inClip, const char* outClip, const EndScreenLayout& layout,
                      bool showsOnlyInView);

struct EndScreen {
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* panel = nullptr;
    Engine::UiText* scoreLabel = nullptr;
    ScoreSubmitter* submitter = nullptr;
    NameEntry* nameEntry = nullptr;
    Engine::UiButton* playAgain = nullptr;
    Engine::UiButton* home = nullptr;
    // Counts the score up, shows the best beside it and readies the name field; the game gives it
    // hasEnded and score.
    EndScreenSummary* summary = nullptr;
    Engine::Animation* slide = nullptr; // on the root
};

// "HomeButton" ("Menu") under `parent`: back to the chooser, as the pause menu's "Quit to menu" leads, so
// that no screen needs a key to leave it. Looks and clicks as the screen's other buttons.
Engine::UiButton& AddHomeButton(Engine::Scene& scene, Engine::SceneObject& parent, const Box& box,
                                Engine::Color tint, const SceneBuilding::ButtonStyle& buttons);

// The title screens' "Menu" under their "Start": one size and caption on both games, whatever their
// buttons' own caption share, so that it reads alike on both titles.
inline constexpr Engine::Vector2 TITLE_HOME_SIZE{220, 64};
inline constexpr float TITLE_HOME_CAPTION_SCALE = 0.45f;
Engine::UiButton& AddTitleHomeButton(Engine::Scene& scene, Engine::SceneObject& parent,
                                     Engine::Vector2 position, Engine::Color tint,
                                     SceneBuilding::ButtonStyle buttons);

// The end screen of `game` under the canvas: its root, "Shade", the panel with "Heading" ("Time's up!"),
// the score's caption and label, the high-score board "EndScoreBoard" with the name entry,
// "PlayAgainButton" and "HomeButton", and the slide's animation on the root. `score` gives the play's score
// to the name entry.
EndScreen AddEndScreen(Engine::Scene& scene, Engine::SceneObject& canvas, const EndScreenLayout& layout,
                       const char* game, std::function<int32_t()> score, const EndSlide& slide,
                       const Engine::SpriteRef& white, const Engine::SpriteRef& panel,
                       const SceneBuilding::ButtonStyle& buttons);

// ---- sound ----

// "SoundEffects": a source and the game's effects table, with the pause menu's `pauseOpen` and the clock's
// and countdown's cues added; then the mute button on "MuteCanvas", a canvas of its own above the game's
// screens, so that it can be reached from the title, the play and the end screen alike (`mutePosition` is
// from the top-right corner). Gives the effects' source, which the button clicks through too.
Engine::AudioSource& AddSound(Engine::Scene& scene, std::vector<SoundEffectEntry> effects,
                              const Engine::AudioClipRef& pauseOpen, Engine::Vector2 mutePosition);

// "Music": a looping source with the games' volume and cross-fade, starting on `titleClip`. The game adds
// the handler that changes tunes.
Engine::AudioSource& AddMusic(Engine::Scene& scene, const Engine::AudioClipRef& titleClip);

// ---- the flow ----

// "Game", the object the game's flow components go on, with its comment.
Engine::SceneObject& AddFlowObject(Engine::Scene& scene, const char* comment);

} // namespace Game::PlayScreenKit
