#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiText.h"

namespace App {

// "AboutPanel": what the two games are, how they are made and the version, over the chooser. Opened by
// the chooser's About; a tap on "CloseAboutButton" (Enter and Esc press it) or on the shade around the
// card closes it. The card rises into place as it opens (at once with reduced motion).
// "AboutWebsiteButton" opens the game's web site, and shows only when the game has one
// (Game::WebsiteAddress).
class AboutPanel : public Engine::Component {
public:
    static constexpr float SLIDE_TIME = 0.25f;
    static constexpr float SLIDE_DISTANCE = 140.0f;
    static constexpr float SHADE_ALPHA = 0.55f;

    // Set by the builder.
    Engine::Weak<Engine::SceneObject> chooser;
    Engine::Weak<Engine::SceneObject> panel; // the shade, with the card inside
    Engine::Weak<Engine::UiRect> card;
    Engine::Weak<Engine::UiImage> shade;
    Engine::Weak<Engine::UiText> versionLabel;
    Engine::Weak<Engine::SceneObject> websiteButton;
    Engine::Weak<Engine::UiRect> closeButton;

    // Bound to the chooser's About; nothing while the chooser is hidden.
    void Open();
    // Bound to the close button and the shade.
    void Close();
    bool IsOpen() const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Show(float shown);

    float cardY = 0.0f;
    float shownFor = SLIDE_TIME;
};

// Builds the panel on a canvas of its own at `sortOrder` and binds `aboutButton` to it.
AboutPanel& BuildAboutPanel(Engine::Scene& scene, Engine::SceneObject& chooser, Engine::UiButton& aboutButton,
                            int32_t sortOrder);

} // namespace App
