/*
 * Lets the player change music volume, effects volume and reduced motion, and builds the panel
 * that holds these controls. The controls write straight into PlayerSettings::Current and save it.
 * In the other direction, sliders that are not being dragged and the SettingsVolume components
 * read the current settings each frame, so a change made in one place shows up and is heard
 * without any notification. The panel's caption is refreshed by Show, which runs on creation, on
 * opening and after a toggle.
 */
#include "Game/Shared/SettingsPanel.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/ReferenceLayout.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Game/Shared/PlayerSettings.h"

#include <algorithm>

namespace Game {

namespace {

// Returns a reference into the current settings, so assigning to the result changes the setting
// itself. It does not save.
float& Value(SettingsSlider::Setting setting) {
    PlayerSettings& settings = PlayerSettings::Current();
    return setting == SettingsSlider::Setting::MusicVolume ? settings.musicVolume : settings.effectsVolume;
}

} // namespace

// ---- SettingsSlider ----

void SettingsSlider::OnCreated() {
    Common::Assertion::NotNull(slider, this);
    if (Engine::UiSlider* bar = slider.Get()) {
        bar->BindKeyMoved<&SettingsSlider::KeyMoved>(*this);
    }
}

void SettingsSlider::KeyMoved() {
    if (const Engine::UiSlider* bar = slider.Get()) {
        // Whole twentieths, as a drag sets them.
        Value(setting) = std::round(std::clamp(bar->Value(), 0.0f, 1.0f) * 20.0f) / 20.0f;
        PlayerSettings::Save();
    }
}

void SettingsSlider::OnPointerPressed() {
    dragging = true;
    Follow();
}

// Takes the pointer's last position and then saves, so a drag writes the settings once at its end
// rather than on every frame.
void SettingsSlider::OnPointerReleased() {
    if (dragging) {
        dragging = false;
        Follow();
        PlayerSettings::Save();
    }
}

void SettingsSlider::OnFrame() {
    if (dragging && Engine::Input::IsPointerDown()) {
        Follow();
    }
    if (Engine::UiSlider* bar = slider.Get(); bar && !dragging) {
        bar->SetValue(Value(setting)); // changed elsewhere (another panel, the file read at start)
    }
}

// Turns the pointer's place along the bar into a setting. On a bar from x = 100 with width 340, a
// pointer at 250 gives 150 / 340 = 0.44, and 8.8 rounds to 9, so 0.45. Beyond either end it stays
// at 0 or 1, and a bar without width gives 0.
void SettingsSlider::Follow() {
    Engine::UiSlider* bar = slider.Get();
    const Engine::UiRect* rect = bar ? bar->Owner().GetComponent<Engine::UiRect>() : nullptr;
    if (!rect) {
        return;
    }
    const Engine::Rect area = Engine::UiCanvas::ScreenRect(*rect);
    const float at = area.width > 0 ? (Engine::Input::PointerPosition().x - area.x) / area.width : 0.0f;
    // Whole twentieths: the saved value reads back as what was shown.
    const float value = std::round(std::clamp(at, 0.0f, 1.0f) * 20.0f) / 20.0f;
    Value(setting) = value;
    bar->SetValue(value);
}

// ---- SettingsPanel ----

void SettingsPanel::OnCreated() {
    Common::Assertion::NotNull(panel, this);
    Show();
}

void SettingsPanel::Open() {
    if (Engine::SceneObject* root = panel.Get()) {
        root->SetActive(true);
    }
    Show();
}

void SettingsPanel::Close() {
    if (Engine::SceneObject* root = panel.Get()) {
        root->SetActive(false);
    }
}

bool SettingsPanel::IsOpen() const {
    const Engine::SceneObject* root = panel.Get();
    return root && root->ActiveSelf();
}

void SettingsPanel::ToggleReducedMotion() {
    PlayerSettings& settings = PlayerSettings::Current();
    settings.reducedMotion = !settings.reducedMotion;
    PlayerSettings::Save();
    Show();
}

// Copies the settings into whichever controls are linked; it changes no setting.
void SettingsPanel::Show() {
    const PlayerSettings& settings = PlayerSettings::Current();
    if (Engine::UiSlider* bar = musicSlider.Get()) {
        bar->SetValue(settings.musicVolume);
    }
    if (Engine::UiSlider* bar = effectsSlider.Get()) {
        bar->SetValue(settings.effectsVolume);
    }
    if (Engine::UiText* caption = motionCaption.Get()) {
        caption->SetText(settings.reducedMotion ? "Reduced motion: on" : "Reduced motion: off");
    }
}

// ---- SettingsVolume ----

void SettingsVolume::OnFrame() {
    if (Engine::AudioSource* audio = source.Get()) {
        const PlayerSettings& settings = PlayerSettings::Current();
        // Worked out from baseVolume each time, so the factors do not pile up: a base of 0.8 at a
        // setting of 0.5 stays at 0.4. A volume set directly on the source is overwritten here.
        audio->volume = baseVolume * (music ? settings.musicVolume : settings.effectsVolume);
    }
}

namespace SceneBuilding {

namespace {

struct Row {
    const char* name;
    const char* caption;
    float y;
};
// The panel's rows, from its centre, in canvas units.
constexpr Engine::Vector2 CARD_SIZE{440, 520};
constexpr float HEADING_Y = 200;
constexpr Row SLIDERS[] = {{"MusicVolume", "Music", 110}, {"EffectsVolume", "Effects", 10}};
constexpr Engine::Vector2 SLIDER_SIZE{340, 34};
// Subtracted from a row's y: the Music caption at 110 has its slider at 66, the Effects caption at
// 10 has its slider at -34.
constexpr float SLIDER_BELOW_CAPTION = 44;
constexpr Engine::Vector2 TOGGLE_AT{0, -110};
constexpr Engine::Vector2 TOGGLE_SIZE{360, 70};
constexpr Engine::Vector2 CLOSE_AT{0, -205};
constexpr Engine::Vector2 CLOSE_SIZE{220, 70};

} // namespace

// Builds the whole panel and returns it closed. Buttons bind to the returned component, so it is
// created before them.
SettingsPanel& AddSettingsPanel(Engine::Scene& scene, int32_t sortOrder, const SettingsLook& look) {
    Engine::SceneObject& canvas = UiRoot(scene, "SettingsCanvas", Engine::ReferenceLayout::SIZE);
    canvas.AddComponent<Engine::UiCanvas>().sortOrder = sortOrder;
    Engine::SceneObject& root =
        UiElement(scene, canvas, "SettingsPanel", {0, 0}, Engine::ReferenceLayout::SIZE);
    // The shade takes every press that misses the panel's controls; over the chooser it darkens the bars
    // beside it too (in a game the camera's picture bounds it).
    AddImage(root, look.white, look.shadeColor).coversScreen = true;
    Engine::SceneObject& card = UiElement(scene, root, "SettingsCard", {0, 0}, CARD_SIZE);
    AddImage(card, look.panel);
    AddText(UiElement(scene, card, "SettingsHeading", {0, HEADING_Y}, {400, 60}), "Settings", 44,
            look.textColor);
    // Placed on the canvas rather than on the root that Open and Close switch, so the component's
    // own object stays active while the panel is closed.
    auto& settings = canvas.AddComponent<SettingsPanel>();
    for (const Row& row : SLIDERS) {
        AddText(UiElement(scene, card, std::string(row.name) + "Caption", {0, row.y}, {340, 36}), row.caption,
                28, look.textColor);
        Engine::SceneObject& bar =
            UiElement(scene, card, row.name, {0, row.y - SLIDER_BELOW_CAPTION}, SLIDER_SIZE);
        auto& slider = bar.AddComponent<Engine::UiSlider>();
        slider.keyStep = SettingsSlider::KEY_STEP;
        slider.backgroundColor = look.barEmpty;
        slider.fillColor = look.accentColor;
        // All but invisible: it is what takes the press.
        AddImage(bar, look.white, {1, 1, 1, 0.01f});
        auto& drag = bar.AddComponent<SettingsSlider>();
        drag.slider = slider;
        // The row's name decides which setting its slider drives, so a renamed or added row needs
        // this test looked at too.
        const bool music = row.name[0] == 'M';
        drag.setting = music ? SettingsSlider::Setting::MusicVolume : SettingsSlider::Setting::EffectsVolume;
        (music ? settings.musicSlider : settings.effectsSlider) = slider;
    }
    auto& toggle = AddButton(scene, card, "ReducedMotion", "Reduced motion: off", TOGGLE_AT, TOGGLE_SIZE,
                             look.accentColor, look.buttons);
    toggle.Bind<&SettingsPanel::ToggleReducedMotion>(settings);
    // Depends on AddButton naming its text child "Caption". The text given above is only a start;
    // Show replaces it with the real state.
    settings.motionCaption =
        *toggle.Owner().GetTransform().FindChild("Caption")->Owner().GetComponent<Engine::UiText>();
    auto& done = AddButton(scene, card, "CloseSettingsButton", "Done", CLOSE_AT, CLOSE_SIZE, look.accentColor,
                           look.buttons);
    done.Bind<&SettingsPanel::Close>(settings);
    done.isDefault = true;
    done.isCancel = true;
    settings.panel = root;
    // Only the root is switched off, once all controls are in place; Open switches it on again.
    root.SetActive(false);
    return settings;
}

Engine::UiButton& AddSettingsButton(Engine::Scene& scene, Engine::SceneObject& parent,
                                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color tint,
                                    const ButtonStyle& style, SettingsPanel& settings) {
    auto& button = AddButton(scene, parent, "SettingsButton", "Settings", position, size, tint, style);
    button.Bind<&SettingsPanel::Open>(settings);
    return button;
}

// Attaches the follower to the source's own object. From then on loudness is changed through
// baseVolume or the settings, with music choosing which of the two volumes applies.
void FollowVolumeSetting(Engine::AudioSource& source, float baseVolume, bool music) {
    auto& follow = source.Owner().AddComponent<SettingsVolume>();
    follow.source = source;
    follow.baseVolume = baseVolume;
    follow.music = music;
}

} // namespace SceneBuilding

} // namespace Game
