#pragma once

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"
#include "Game/Shared/SceneBuilding.h"

namespace Game {

// A slider the player drags: a press on it, and the pointer held, set its value from the pointer's place
// along it (0 at its left edge, 1 at its right). Its value is written to the player's settings as it
// moves, and they are saved when it is let go. Focused with the keyboard, Left and Right move it by
// KEY_STEP and save at once.
class SettingsSlider : public Engine::Component {
public:
    enum class Setting { MusicVolume, EffectsVolume };
    static constexpr float KEY_STEP = 0.1f;

    Engine::Weak<Engine::UiSlider> slider;
    Setting setting = Setting::MusicVolume;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnPointerPressed() override;
    void OnPointerReleased() override;

private:
    void Follow();
    void KeyMoved();

    bool dragging = false;
};

// "SettingsPanel": the player's settings over whatever screen opened it. "MusicVolume" and
// "EffectsVolume" (sliders from 0 to 1), "ReducedMotion" (a toggle: no zoom punches, no shakes) and
// "CloseSettingsButton". Every change is applied at once and kept in Settings.txt.
class SettingsPanel : public Engine::Component {
public:
    Engine::Weak<Engine::SceneObject> panel;
    Engine::Weak<Engine::UiSlider> musicSlider;
    Engine::Weak<Engine::UiSlider> effectsSlider;
    Engine::Weak<Engine::UiText> motionCaption;

    // Bound to the settings buttons.
    void Open();
    // Bound to the close button.
    void Close();
    // Bound to the reduced-motion toggle.
    void ToggleReducedMotion();
    bool IsOpen() const;

protected:
    void OnCreated() override;

private:
    void Show();
};

// Keeps a source's volume at `baseVolume` times the player's music or effects volume, every frame, so that
// a change shows at once wherever it was made.
class SettingsVolume : public Engine::Component {
public:
    Engine::Weak<Engine::AudioSource> source;
    float baseVolume = 1.0f;
    bool music = true;

protected:
    void OnFrame() override;
};

namespace SceneBuilding {

struct SettingsLook {
    Engine::SpriteRef white;
    Engine::SpriteRef panel;
    ButtonStyle buttons;
    Engine::Color textColor;
    Engine::Color shadeColor;
    Engine::Color accentColor;
    Engine::Color barEmpty;
};

// The panel on a canvas of its own at `sortOrder`, hidden until a settings button opens it.
SettingsPanel& AddSettingsPanel(Engine::Scene& scene, int32_t sortOrder, const SettingsLook& look);

// A "SettingsButton" under `parent` that opens the panel.
Engine::UiButton& AddSettingsButton(Engine::Scene& scene, Engine::SceneObject& parent,
                                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color tint,
                                    const ButtonStyle& style, SettingsPanel& settings);

// Keeps `source` at `baseVolume` times the player's music (or effects) volume.
void FollowVolumeSetting(Engine::AudioSource& source, float baseVolume, bool music);

} // namespace SceneBuilding

} // namespace Game
