/*
 * Plays a named sprite clip on a renderer over a set duration. Setting a clip resolves its name,
 * playing restarts the timer, and each frame turns the timer's ratio into a sprite index, until
 * the clip ends or, when looping, starts over.
 */
#include "Game/Shared/SpriteClipAnimator.h"

#include "CommonCore/Assertion.h"

namespace Game {

using Common::Assertion;

void SpriteClipAnimator::OnCreated() {
    Assertion::NotNull(clips.get(), this);
    Assertion::IsTrue(duration > 0.0f, this);
    timer.emplace(duration);
    if (playOnAwake) {
        SetClip(clipName);
        Play();
    }
}

void SpriteClipAnimator::SetClip(std::string_view name) {
    clipName.assign(name);
    Assertion::NotEmpty(clipName, this);
    if (!clips) {
        return;
    }
    // ShowFrame takes its sprite source from here, so clip and source stay from the same set even
    // if clips is changed later.
    resolvedFrom = clips;
    currentClip = &clips->GetClip(clipName);
}

void SpriteClipAnimator::Play() {
    if (timer) {
        timer->Reset();
    }
    isPlaying = true;
}

void SpriteClipAnimator::OnFrame() {
    if (!isPlaying || !timer) {
        return;
    }
    timer->Update();
    const int32_t length = currentClip->Length();
    if (timer->HasElapsed()) {
        ShowFrame(length - 1);
        if (looping) {
            timer->SetPolledTime(0.0f);
        } else {
            isPlaying = false;
        }
    }
    const float ratio = timer->GetRatio();
    // With 5 sprites, a ratio of 0.5 gives trunc(4 * 0.5) = 2; index 4 comes only at a ratio of 1.
    ShowFrame(static_cast<int32_t>(std::trunc(static_cast<float>(length - 1) * ratio)));
}

void SpriteClipAnimator::ShowFrame(int32_t index) {
    // An empty clip (an unknown name, already logged) has no frame to show.
    const SpritesSource* source = resolvedFrom ? resolvedFrom->Source() : nullptr;
    if (index < 0 || index >= currentClip->Length() || !source) {
        return;
    }
    if (Engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->sprite = currentClip->GetSprite(*source, index);
    }
}

} // namespace Game
