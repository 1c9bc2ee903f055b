/*
 * Lets the bowl's picture glide home after a drop, although the bowl itself jumps there at once.
 * While a drag lasts, OnFrame records the bowl's position; on the first frame after it, the
 * distance to that spot becomes the picture's local offset, which then shrinks to zero over
 * glideTime.
 */
#include "Game/Porridge/BowlReturnGlide.h"

#include "Common.Components/Time/TimeReferencePool.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Game/Porridge/BowlPreparationHandler.h"
#include "Game/Shared/CommonSignals.h"

#include <algorithm>
#include <string>

namespace Game {

void BowlReturnGlide::OnFrame() {
    BowlPreparationHandler* handler = bowl.Get();
    Engine::SceneObject* shown = picture.Get();
    if (!handler || !shown) {
        return;
    }
    const bool dragging = handler->IsDragging();
    if (dragging) {
        lastDragPosition = handler->GetTransform().Position();
        remaining = 0.0f;
        // A new drag drops an unfinished glide, so the picture sits on the bowl again.
        shown->GetTransform().SetLocalPosition({});
    } else if (wasDragging) {
        // Let go this frame: the bowl is home already; its picture starts where the finger left it.
        from = lastDragPosition - handler->GetTransform().Position();
        from.z = 0.0f;
        if (Engine::Vector3::Distance(from, {}) > 0.05f) {
            remaining = glideTime;
            // A bowl that was served or discarded is empty by now and makes no return sound.
            if (handler->Bowl().flags != 0) {
                CommonSignals::PLAY_SOUND_EFFECT.Dispatch(PlaySoundEffect(std::string(RETURN_SOUND)));
            }
        }
    }
    wasDragging = dragging;
    if (remaining <= 0.0f) {
        return;
    }
    const float scale = Common::Time::TimeReferencePool::GetInstance().GetDefault()->TimeScale();
    remaining = std::max(0.0f, remaining - Engine::Time::DeltaTime() * scale);
    // Ease out: quick at first, settling softly.
    const float t = remaining / glideTime;
    // Halfway through, t is 0.5 and a quarter of the offset is left; at 0 the picture rests
    // exactly on the bowl.
    shown->GetTransform().SetLocalPosition(from * (t * t));
}

} // namespace Game
