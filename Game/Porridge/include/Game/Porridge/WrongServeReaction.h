#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Game {

// How a customer shows that the bowl it was handed is wrong, beside its sad face (which stays) and the
// "WrongBowl" sound: its figure shakes its head from side to side, a red cross pops up over the bowl in
// front of it and fades as it walks off, and it sighs ("Sigh"). Everything is timed on the default time
// reference, so a paused play holds it; a reduced-motion player sees the cross without the shake.
class WrongServeReaction : public Engine::Component {
public:
    static constexpr const char* SIGH_SOUND = "Sigh";
    static constexpr float SHAKE_SECONDS = 0.5f;
    static constexpr float MARK_SECONDS = 1.1f;

    // The body and face, moved sideways by the shake (the customer's own transform walks).
    Engine::Weak<Engine::SceneObject> figure;
    // The cross, hidden until a wrong bowl.
    Engine::Weak<Engine::SpriteRenderer> mark;
    float shakeAmplitude = 0.1f; // world units
    float shakesPerSecond = 7.0f;

    void React();
    bool IsReacting() const { return elapsed >= 0.0f; }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    void Show(float t);
    void Stop();

    float elapsed = -1.0f;
};

} // namespace Game
