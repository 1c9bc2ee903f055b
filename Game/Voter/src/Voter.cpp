#include "Game/Voter/Voter.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Tween/Tween.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlaySoundEffect.h"
#include "Game/Shared/SoundEffectsIds.h"
#include "Game/Shared/WorldInput.h"
#include "Game/Voter/Params.h"
#include "Game/Voter/QuorlanController.h"

#include <string>
#include <string_view>

namespace Game {

using Common::Assertion;

void Voter::OnCreated() {
    Assertion::NotNull(spriteClipAnimator, this);
    voterType = VoterType::GRAY;
    // Room for a clip name per type, so that dressing a pooled voter copies into storage it has.
    clipSet.clips.reserve(VoterType::ALL.size());
    // Pooled voters are made after the scene: each joins the world's input layer once.
    if (auto* collider = Owner().GetComponent<Engine::BoxCollider2D>()) {
        WorldInput::AddTouchCollider(*collider);
    }
}

void Voter::Init(const VoterType& type, const VoterClipSet& look) {
    // A voter returned mid-pop and handed out again must not finish the old pop.
    Engine::Tween::CancelAll(Owner());
    GetTransform().SetLocalScale({1, 1, 1});
    clipSet = look;
    SetVoterType(type);
    engageCount = 0;
}

void Voter::SetVoterType(const VoterType& type) {
    voterType = type;
    if (SpriteClipAnimator* animator = spriteClipAnimator.Get()) {
        animator->SetClip(clipSet.GetClip(type));
        animator->Play();
    }
}

void Voter::OnPointerPressed() {
    if (!WorldInput::TakesTouch(Engine::Input::PointerPosition()) ||
        !QuorlanController::HAS_STARTED.Execute() || voterType == VoterType::PINK) {
        return;
    }
    ++engageCount;
    std::string_view soundId = SoundEffectsIds::ENGAGED;
    if (engageCount >= voterType.requiredEngageCount) {
        SetVoterType(VoterType::PINK);
        QuorlanController::VOTER_ENGAGED.ClearParameters();
        QuorlanController::VOTER_ENGAGED.AddParameter(Params::VOTER_OBJECT, &Owner());
        QuorlanController::VOTER_ENGAGED.Dispatch();
        soundId = SoundEffectsIds::CONVERTED;
    }
    CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(soundId)));
    Pop();
}

void Voter::Pop() {
    // A tap during a pop starts it over from the size it has reached, rather than two pops fighting.
    Engine::Tween::CancelAll(Owner());
    Engine::Tween::ScaleTo(Owner(), {POP_SCALE, POP_SCALE, 1}, POP_GROW_TIME, Engine::Ease::InCubic,
                           Engine::TweenCompletion::Bind<&Voter::OnPopGrown>(*this));
}

void Voter::OnPopGrown() {
    Engine::Tween::ScaleTo(Owner(), {1, 1, 1}, POP_SHRINK_TIME);
}

} // namespace Game
