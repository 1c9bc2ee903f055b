#pragma once

#include "Common.Components/Time/CountdownTimer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Shared/SpriteAnimationClip.h"
#include "Game/Shared/SpriteAnimationClips.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// Plays named clips of a SpriteAnimationClips asset on a sprite renderer. One pass through a clip
// takes `duration` seconds of the default time reference: frames 0 to L-2 each show for
// duration / (L - 1), and the last frame shows when the pass ends (a looping clip goes straight back
// to frame 0 in that same frame; one that does not loop holds its last frame).
class SpriteClipAnimator : public Engine::Component {
public:
    // Settings, set by the scene builder.
    std::shared_ptr<const SpriteAnimationClips> clips;
    Engine::Weak<Engine::SpriteRenderer> spriteRenderer;
    float duration = 1.0f;
    bool looping = false;
    std::string clipName;
    bool playOnAwake = false;

    // Resolves the clip of that name (an empty name is logged); keeps the position in time.
    void SetClip(std::string_view name);
    // Restarts the pass; the first frame shows on the next frame step.
    void Play();

    bool IsPlaying() const { return isPlaying; }
    const SpriteAnimationClip& CurrentClip() const { return *currentClip; }
    // nullptr until the creation step has made it.
    const Common::CountdownTimer* Timer() const { return timer ? &*timer : nullptr; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void ShowFrame(int32_t index);

    bool isPlaying = false;
    std::optional<Common::CountdownTimer> timer;
    const SpriteAnimationClip* currentClip = &SpriteAnimationClips::EmptyClip();
    // Keeps the asset that currentClip lives in, should `clips` be replaced later.
    std::shared_ptr<const SpriteAnimationClips> resolvedFrom;
};

} // namespace Game
