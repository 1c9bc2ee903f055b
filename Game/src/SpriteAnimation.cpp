/*
 * Plays named clips of sprite indices over time. SetClip resolves a name through the clips asset,
 * Play restarts the timer, and OnFrame turns the elapsed time into an index that ShowFrame puts on
 * the renderer. SetClip belongs before Play, as OnFrame reads the current clip.
 */
#include "CommonCore/Assertion.h"
#include "Engine/Core/Log.h"
#include "Game/SpriteAnimationClips.h"
#include "Game/SpriteClipAnimator.h"

#include <cmath>

namespace Game {

using Common::Assertion;

// ---- SpriteAnimationClips ----

const SpriteAnimationClip& SpriteAnimationClips::EmptyClip() {
    static const SpriteAnimationClip EMPTY;
    return EMPTY;
}

const SpriteAnimationClip& SpriteAnimationClips::GetClip(std::string_view clipName) const {
    // The lookup is built on first use; once it holds anything, later changes to clips are not
    // seen.
    if (map.empty()) {
        for (const SpriteAnimationClip& clip : clips) {
            map.insert_or_assign(clip.name, clip); // a later clip of the same name wins
        }
    }
    auto found = map.find(clipName);
    if (found == map.end()) {
        Engine::Log::Error(clipName);
        return EmptyClip();
    }
    return found->second;
}

// ---- SpriteClipAnimator ----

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
    // Keeps the asset the indices belong to, so that ShowFrame takes its sprites from there even
    // if clips is replaced.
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
    // With 5 frames a ratio of 0.6 gives trunc(4 x 0.6) = 2. The last frame is reached only at
    // ratio 1, so the first four share the duration equally.
    ShowFrame(static_cast<int32_t>(std::trunc(static_cast<float>(length - 1) * ratio)));
}

void SpriteClipAnimator::ShowFrame(int32_t index) {
    // An empty clip (an unknown name, already logged) has no frame to show.
    const SpritesSource* source = resolvedFrom ? resolvedFrom->Source() : nullptr;
    // For a clip of length 0, OnFrame asks for index -1 when the time is up, which stops here.
    if (index < 0 || index >= currentClip->Length() || !source) {
        return;
    }
    if (Engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->sprite = currentClip->GetSprite(*source, index);
    }
}

} // namespace Game
