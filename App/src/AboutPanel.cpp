#include "App/AboutPanel.h"

#include "App/CommandLine.h"
#include "Common.Components/UrlOpener.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiText.h"
#include "Game/Content/PorridgeArt.h"
#include "Game/Content/UiSounds.h"
#include "Game/Shared/Palette.h"
#include "Game/Shared/PlayerSettings.h"
#include "Game/Shared/SceneBuilding.h"
#include "Game/Shared/WebsiteAddress.h"

#include <algorithm>
#include <string>

namespace App {

void AboutPanel::OnCreated() {
    Common::Assertion::NotNull(chooser, this);
    Common::Assertion::NotNull(panel, this);
    Common::Assertion::NotNull(card, this);
    if (const Engine::UiRect* rect = card.Get()) {
        cardY = rect->anchoredPosition.y;
    }
}

void AboutPanel::OnFirstFrame() {
    // The game variables answer from the first frame on.
    Engine::SceneObject* button = websiteButton.Get();
    if (!button) {
        return;
    }
    const std::string address = Game::WebsiteAddress::Configured();
    if (auto* opener = button->GetComponent<Common::UrlOpener>()) {
        opener->url = address;
    }
    button->SetActive(!address.empty());
    if (Engine::UiRect* close = closeButton.Get(); close && address.empty()) {
        close->anchoredPosition.x = 0; // alone in its row
    }
}

void AboutPanel::Open() {
    const Engine::SceneObject* shown = chooser.Get();
    Engine::SceneObject* root = panel.Get();
    if (!root || !shown || !shown->ActiveSelf() || root->ActiveSelf()) {
        return;
    }
    // Written only now: the version names the build's commit, which no digest of a play that never
    // opens the panel may depend on.
    if (Engine::UiText* label = versionLabel.Get()) {
        label->SetText(VersionText());
    }
    root->SetActive(true);
    shownFor = Game::PlayerSettings::ReducedMotion() ? SLIDE_TIME : 0.0f;
    Show(shownFor / SLIDE_TIME);
}

void AboutPanel::Close() {
    if (Engine::SceneObject* root = panel.Get()) {
        root->SetActive(false);
    }
}

bool AboutPanel::IsOpen() const {
    const Engine::SceneObject* root = panel.Get();
    return root && root->ActiveSelf();
}

void AboutPanel::OnFrame() {
    if (!IsOpen()) {
        return;
    }
    // A game started from under it (the developer overlay) closes it.
    if (const Engine::SceneObject* shown = chooser.Get(); !shown || !shown->ActiveSelf()) {
        Close();
        return;
    }
    if (shownFor < SLIDE_TIME) {
        shownFor = std::min(SLIDE_TIME, shownFor + Engine::Time::DeltaTime());
        Show(shownFor / SLIDE_TIME);
    }
}

void AboutPanel::Show(float shown) {
    const float eased = 1.0f - (1.0f - shown) * (1.0f - shown);
    if (Engine::UiRect* rect = card.Get()) {
        rect->anchoredPosition.y = cardY - SLIDE_DISTANCE * (1.0f - eased);
    }
    if (Engine::UiImage* image = shade.Get()) {
        image->color.a = SHADE_ALPHA * eased;
    }
}

namespace {

using Game::SceneBuilding::AddText;
using Game::SceneBuilding::UiElement;
namespace Palette = Game::Palette;

// The card's rows, from its centre, in canvas units; each text row is a caption and its lines.
struct Row {
    const char* name;
    const char* caption;
    const char* lines;
    float y;
    int lineCount;
};
constexpr Engine::Vector2 CARD_SIZE{480, 700};
constexpr float CONTENT_WIDTH = 430;
constexpr float HEADING_Y = 290;
constexpr float LINE_HEIGHT = 31;
constexpr float LINES_FONT = 25;
constexpr Row ROWS[] = {
    {"AboutPorridge", "Lugaw Stall", "Fill each bowl with what the\ncustomer orders, then serve it.", 225, 2},
    {"AboutVoter", "Win the Crowd", "Tap the voters to win them over;\nsome need more taps than others.", 110,
     2},
    {"AboutMaking", "How it is made",
     "Our own small engine over SDL2.\nEvery picture and sound is drawn\nor synthesised by the game's\nown "
     "code each time it starts.",
     -5, 4},
};
constexpr float VERSION_Y = -175;
// The buttons' row: the web-site button and Done side by side, or Done alone in the middle.
constexpr Engine::Vector2 WEBSITE_AT{-88, -255};
constexpr Engine::Vector2 WEBSITE_SIZE{236, 70};
constexpr Engine::Vector2 CLOSE_AT{122, -255};
constexpr Engine::Vector2 CLOSE_SIZE{160, 70};

} // namespace

AboutPanel& BuildAboutPanel(Engine::Scene& scene, Engine::SceneObject& chooser, Engine::UiButton& aboutButton,
                            int32_t sortOrder) {
    const auto& art = Game::Content::GetPorridgeArt();
    const Engine::Color dark = Palette::INK;
    const Game::SceneBuilding::ButtonStyle style{art.button, Palette::CREAM_TEXT, 0.42f, 4.0f};

    Engine::SceneObject& canvas =
        Game::SceneBuilding::UiRoot(scene, "AboutCanvas", Engine::ReferenceLayout::SIZE);
    auto& uiCanvas = canvas.AddComponent<Engine::UiCanvas>();
    uiCanvas.sortOrder = sortOrder;
    // Its buttons click as the chooser's do.
    if (const auto* chooserCanvas = chooser.GetComponent<Engine::UiCanvas>()) {
        uiCanvas.clickClip = chooserCanvas->clickClip;
        uiCanvas.clickSource = chooserCanvas->clickSource;
    }
    auto& about = canvas.AddComponent<AboutPanel>();

    Engine::SceneObject& root = UiElement(scene, canvas, "AboutPanel", {0, 0}, Engine::ReferenceLayout::SIZE);
    // The shade takes every press that misses the card, and closes the panel. The card is its sibling, not
    // its child: a press on the card is not the shade's.
    Engine::SceneObject& shadeObject =
        UiElement(scene, root, "AboutShade", {0, 0}, Engine::ReferenceLayout::SIZE);
    auto& shade = Game::SceneBuilding::AddImage(shadeObject, art.white,
                                                Palette::WithAlpha(Palette::UMBER, AboutPanel::SHADE_ALPHA));
    // Over the bars beside the chooser too, where a press closes the panel as well.
    shade.coversScreen = true;
    shadeObject.AddComponent<Engine::UiButton>().Bind<&AboutPanel::Close>(about);
    Engine::SceneObject& card = UiElement(scene, root, "AboutCard", {0, 0}, CARD_SIZE);
    Game::SceneBuilding::AddImage(card, art.panel);
    AddText(UiElement(scene, card, "AboutHeading", {0, HEADING_Y}, {CONTENT_WIDTH, 60}), "About", 44, dark);
    for (const Row& row : ROWS) {
        AddText(UiElement(scene, card, std::string(row.name) + "Caption", {0, row.y}, {CONTENT_WIDTH, 36}),
                row.caption, 28, Palette::RUST);
        const float height = LINE_HEIGHT * static_cast<float>(row.lineCount);
        auto& lines =
            AddText(UiElement(scene, card, row.name, {0, row.y - 22 - height / 2}, {CONTENT_WIDTH, height}),
                    row.lines, LINES_FONT, dark, false);
        lines.shrinkToFit = true;
    }
    auto& version = AddText(UiElement(scene, card, "AboutVersion", {0, VERSION_Y}, {CONTENT_WIDTH, 30}), "",
                            20, Palette::WithAlpha(dark, 0.7f), false);
    version.shrinkToFit = true;

    auto& website = Game::SceneBuilding::AddButton(scene, card, "AboutWebsiteButton", "Visit our site",
                                                   WEBSITE_AT, WEBSITE_SIZE, Palette::STEEL, style);
    auto& opener = website.Owner().AddComponent<Common::UrlOpener>();
    website.Bind<&Common::UrlOpener::Open>(opener);
    auto& close = Game::SceneBuilding::AddButton(scene, card, "CloseAboutButton", "Done", CLOSE_AT,
                                                 CLOSE_SIZE, Palette::LEAF, style);
    close.Bind<&AboutPanel::Close>(about);
    close.isDefault = true; // Enter closes it
    close.isCancel = true;  // and so does Esc

    about.chooser = chooser;
    about.panel = root;
    about.card = *card.GetComponent<Engine::UiRect>();
    about.shade = shade;
    about.versionLabel = version;
    about.websiteButton = website.Owner();
    about.closeButton = *close.Owner().GetComponent<Engine::UiRect>();
    aboutButton.Bind<&AboutPanel::Open>(about);
    root.SetActive(false);
    return about;
}

} // namespace App
