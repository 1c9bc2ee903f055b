/*
 * Drives the end screen through one play's result. Each frame compares hasEnded and the
 * submitter's state with what was seen the frame before, so Begin and RememberName run on the
 * change to true and not for as long as it lasts. Begin takes the score and the stored best and
 * starts the count-up; Count moves it on until the final number stands, then sets off the pops and
 * the sound. A submitted name goes to the player's settings, where the next Begin finds it.
 */
#include "Game/Shared/EndScreenSummary.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Time.h"
#include "Game/Shared/CommonSignals.h"
#include "Game/Shared/PlaySoundEffect.h"
#include "Game/Shared/PlayerSettings.h"
#include "Game/Shared/ScoreTable.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

void EndScreenSummary::OnCreated() {
    Common::Assertion::NotEmpty(game, this);
    Common::Assertion::IsTrue(static_cast<bool>(hasEnded), "hasEnded", this);
    Common::Assertion::IsTrue(static_cast<bool>(score), "score", this);
    Common::Assertion::NotNull(scoreLabel, this);
    Common::Assertion::NotNull(bestLabel, this);
}

void EndScreenSummary::OnFrame() {
    const bool ended = hasEnded && hasEnded();
    if (ended && !seenEnded) {
        Begin();
    }
    // Leaving the ended state in the middle of a count drops it, with no pop or sound; the next
    // ending starts afresh in Begin.
    if (!ended) {
        counting = false;
    }
    seenEnded = ended;
    if (counting) {
        Count();
    }
    const ScoreSubmitter* entry = submitter.Get();
    const bool submitted = entry && entry->Submitted();
    if (submitted && !seenSubmitted) {
        RememberName();
    }
    seenSubmitted = submitted;
}

void EndScreenSummary::Begin() {
    finalScore = score ? score() : 0;
    // The best before this play: another window may have entered plays since this one loaded the board.
    ScoreTable::ReloadShared();
    const auto best = ScoreTable::Shared().Best(game);
    const int32_t bestScore = best.empty() ? 0 : best.front()->score;
    // Strictly greater: equalling the best is not a new best, nor is a score of 0 on an empty
    // board.
    newBest = finalScore > bestScore;
    if (Engine::UiText* label = bestLabel.Get()) {
        label->color = newBest ? newBestColor : bestColor;
        label->SetText(newBest ? "New\nbest!" : "Best\n" + std::to_string(bestScore));
    }
    counting = true;
    elapsed = 0.0f;
    // No count gives -1, so the first Count writes the label even when the score is 0.
    shown = -1;
    Count();
    // Nothing to enter for a play that scored nothing; else the last name typed stands ready.
    if (ScoreSubmitter* entry = submitter.Get()) {
        if (Engine::SceneObject* row = entry->entry.Get()) {
            row->SetActive(finalScore > 0);
        }
        Engine::UiInputField* field = entry->nameField.Get();
        const std::string& last = PlayerSettings::Current().lastName;
        if (field && field->Text().empty() && !last.empty()) {
            field->SetText(last);
        }
    }
}

void EndScreenSummary::Count() {
    elapsed += Engine::Time::DeltaTime();
    const float share = std::clamp(elapsed / COUNT_SECONDS, 0.0f, 1.0f);
    // Quick at first, slowing into the final number.
    const float eased = 1.0f - (1.0f - share) * (1.0f - share);
    // Halfway through, share 0.5 eases to 0.75, so a score of 200 shows 150. The end takes
    // finalScore itself, so rounding cannot leave the label one short.
    const auto value = share >= 1.0f ? finalScore : static_cast<int32_t>(std::floor(eased * finalScore));
    if (value != shown) {
        shown = value;
        if (Engine::UiText* label = scoreLabel.Get()) {
            label->SetText(std::to_string(value));
        }
    }
    if (share < 1.0f) {
        return;
    }
    // Cleared before the pops, so they and the sound come once per play.
    counting = false;
    if (UiPop* pop = scorePop.Get(); pop && finalScore > 0) {
        pop->Pop();
    }
    if (newBest) {
        if (UiPop* pop = bestPop.Get()) {
            pop->Pop();
        }
        CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(NEW_BEST_SOUND));
    }
}

void EndScreenSummary::RememberName() {
    const ScoreSubmitter* entry = submitter.Get();
    const Engine::UiInputField* field = entry ? entry->nameField.Get() : nullptr;
    if (!field || field->Text().empty()) {
        return;
    }
    PlayerSettings& settings = PlayerSettings::Current();
    const std::string name = ScoreTable::CleanName(field->Text());
    // Compared in its cleaned form, the one that is stored, so submitting under the same name
    // again saves nothing.
    if (settings.lastName != name) {
        settings.lastName = name;
        PlayerSettings::Save();
    }
}

} // namespace Game
