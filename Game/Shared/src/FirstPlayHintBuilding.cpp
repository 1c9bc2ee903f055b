/*
 * Builds the first-play hint as a canvas holding a full-screen button, with a card on it that has
 * a heading, one row per step and a footer line. The card's height follows from the number of
 * steps, and rows are placed downward from its top edge. A FirstPlayHint component is then given
 * the root and the title screen, and the button is bound to its Dismiss.
 */
#include "Game/Shared/FirstPlayHintBuilding.h"

#include "Common.Components/Input/InputLayer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Shared/SceneBuilding.h"

namespace Game::SceneBuilding {

namespace {

// The card's height and the rows' places both come from these. A row's element is 110 high, so
// STEP_HEIGHT leaves 8 between neighbours; going below 110 would make them overlap.
constexpr float STEP_HEIGHT = 118.0f;
constexpr float CARD_WIDTH = 480.0f;
constexpr float HEADING_ROOM = 110.0f;
constexpr float FOOTER_ROOM = 105.0f;

} // namespace

FirstPlayHint& BuildFirstPlayHint(Engine::Scene& scene, Engine::SceneObject& titleScreen, std::string game,
                                  std::string heading, const std::vector<HintStep>& steps,
                                  const HintLook& look) {
    // Over the game's canvas, under the pause menu's and the mute button's (5).
    Engine::SceneObject& canvas = UiRoot(scene, "FirstPlayHintCanvas", Engine::ReferenceLayout::SIZE);
    canvas.AddComponent<Engine::UiCanvas>().sortOrder = 4;
    Engine::SceneObject& root = UiElement(scene, canvas, std::string(FirstPlayHint::LAYER_NAME), {0, 0},
                                          Engine::ReferenceLayout::SIZE);
    // The shade takes every tap that misses the card, so the whole screen puts the hint away; it dims
    // the bars beside the picture too.
    AddImage(root, look.white, look.shadeColor).coversScreen = true;
    auto& button = root.AddComponent<Engine::UiButton>();
    button.playsCanvasClick = false; // the hint plays its own click as it goes
    button.isDefault = true;         // Enter puts it away too
    root.AddComponent<Common::InputLayer>().modal = true;

    // Three steps give 110 + 3 * 118 + 105 = 569.
    const float cardHeight = HEADING_ROOM + STEP_HEIGHT * static_cast<float>(steps.size()) + FOOTER_ROOM;
    Engine::SceneObject& card = UiElement(scene, root, "HintCard", {0, 0}, {CARD_WIDTH, cardHeight});
    AddImage(card, look.panel);
    button.focusFrame = *card.GetComponent<Engine::UiRect>();
    const float top = cardHeight / 2.0f;
    AddText(UiElement(scene, card, "HintHeading", {0, top - 58}, {CARD_WIDTH - 40, 60}), std::move(heading),
            46, look.textColor);
    for (size_t i = 0; i < steps.size(); ++i) {
        // Measured from the card's centre to the middle of the row, hence the half step. With
        // three steps top is 284.5 and the rows lie at 115.5, -2.5 and -120.5, which leaves
        // exactly FOOTER_ROOM under the last.
        const float y = top - HEADING_ROOM - STEP_HEIGHT * (static_cast<float>(i) + 0.5f);
        const std::string index = std::to_string(i + 1);
        Engine::SceneObject& step =
            UiElement(scene, card, "HintStep" + index, {0, y}, {CARD_WIDTH - 40, 110});
        if (look.numbered) {
            AddText(UiElement(scene, step, "Number", {-196, 0}, {36, 50}), index, 34, look.accentColor);
        }
        Engine::SceneObject& box = UiElement(scene, step, "Picture", {-120, 0}, {100, 100});
        for (const HintPicture& picture : steps[i].pictures) {
            AddImage(UiElement(scene, box, "Part", picture.offset, picture.size), picture.sprite)
                .raycastTarget = false;
        }
        auto& text = AddText(UiElement(scene, step, "Text", {75, 0}, {270, 100}), steps[i].text, 25,
                             look.textColor, false);
        text.alignment = Engine::UiText::Alignment::Left;
    }
    AddText(UiElement(scene, card, "HintTapToGo", {0, -top + 68}, {CARD_WIDTH - 40, 40}), "Tap to go on", 28,
            look.accentColor);

    // On an object of its own, not on the root it switches off: its frame step still has to watch
    // the title screen after the hint has gone.
    auto& hint = scene.CreateObject("FirstPlayHintControl").AddComponent<FirstPlayHint>();
    // FirstPlayHint::OnCreated reads these three, so they must be set before the creation step
    // runs.
    hint.game = std::move(game);
    hint.hintRoot = root;
    hint.titleScreen = titleScreen;
    button.Bind<&FirstPlayHint::Dismiss>(hint);
    return hint;
}

} // namespace Game::SceneBuilding
