/*
 * Fills a rectangle around the world origin with pooled voters at random free spots, one voter a
 * frame. Generate hands the caller a routine that first returns the previous crowd to the pool and
 * then calls PlaceOne until the count is reached or a placement fails. The routine holds the
 * generator weakly, and a mark inside it counts the placements under way. AllWonOver reads the
 * same voter list that the routine clears and refills.
 */
#include "Game/Voter/VoterGenerator.h"

#include "Common.Components/ComponentExtensions.h"
#include "Common.Components/PrefabManager.h"
#include "Common.Components/Time/TimeReferencePool.h"
#include "CommonCore/Assertion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics.h"
#include "Game/Voter/Voter.h"
#include "Swarm/SwarmItem.h"

namespace Game {

using Common::Assertion;

void VoterGenerator::OnCreated() {
    const bool ratioValid = Assertion::IsTrue(aspectRatioHeight > 0, this);
    if (const Engine::Camera* camera = referenceCamera.Get()) {
        const float h = camera->orthographicSize - 0.1f;
        // An orthographic size of 3.15 and a ratio of 45 to 61 give h = 3.05 and w = 2.25. With an
        // invalid height the width falls to 0, which avoids a division by zero and lines voters up
        // on x = 0.
        const float w =
            ratioValid ? h * (static_cast<float>(aspectRatioWidth) / static_cast<float>(aspectRatioHeight))
                       : 0.0f;
        min = {-w, -h};
        max = {w, h};
    }
    radius = voterColliderSize.y * 0.5f;
    Assertion::NotNull(clipSetPool.get(), this);
    Assertion::NotNull(pool, this);
    Assertion::NotNull(referenceCamera, this);
}

Engine::Routine VoterGenerator::Generate() {
    return GenerateRoutine(Engine::Weak<VoterGenerator>(*this));
}

// Lives in the routine's frame, so the count drops however the routine ends, whether it finishes
// or is destroyed while waiting. A count, unlike a flag, stays right when two routines overlap.
VoterGenerator::PlacingMark::PlacingMark(Engine::Weak<VoterGenerator> of) : generator(of) {
    if (VoterGenerator* g = generator.Get()) {
        ++g->placingRoutines;
    }
}

VoterGenerator::PlacingMark::~PlacingMark() {
    if (VoterGenerator* g = generator.Get()) {
        --g->placingRoutines;
    }
}

bool VoterGenerator::AllWonOver() const {
    int32_t out = 0;
    for (int32_t i = 0; i < generatedVoters.Count(); ++i) {
        const Engine::SceneObject* object = generatedVoters[i].Get();
        const Voter* voter = object && object->ActiveInHierarchy() ? object->GetComponent<Voter>() : nullptr;
        if (!voter) {
            continue;
        }
        if (voter->GetVoterType() != VoterType::PINK) {
            return false;
        }
        ++out;
    }
    // A crowd with no active voter is not won over; without this an empty list would count as a
    // finished crowd.
    return out > 0;
}

Engine::Routine VoterGenerator::GenerateRoutine(Engine::Weak<VoterGenerator> self) {
    const PlacingMark mark(self);
    // The routine runs on the caller's component, so it looks its generator up again at every step.
    if (VoterGenerator* generator = self.Get()) {
        generator->ClearVoters();
    }
    for (int32_t i = 0;; ++i) {
        VoterGenerator* generator = self.Get();
        // The order matters: the null check guards the other two, and PlaceOne runs only while the
        // count is not reached. A failed placement ends the whole routine, leaving a smaller
        // crowd.
        if (!generator || i >= generator->count || !generator->PlaceOne()) {
            co_return;
        }
        // One voter a frame: a routine started during a frame (by a button, say) is resumed in that
        // same frame's routine step, so a single wait would place two voters in the first frame.
        // A stopped play time (the pause menu) holds the placement too.
        const int64_t placedIn = Engine::Time::FrameCount();
        do {
            co_await Engine::NextFrame{};
        } while (Engine::Time::FrameCount() == placedIn ||
                 Common::Time::TimeReferencePool::GetInstance().GetDefault()->TimeScale() == 0.0f);
    }
}

void VoterGenerator::ClearVoters() {
    for (int32_t i = 0; i < generatedVoters.Count(); ++i) {
        Engine::SceneObject* voter = generatedVoters[i].Get();
        SwarmItem* item = voter ? voter->GetComponent<SwarmItem>() : nullptr;
        // Only a voter still out of its pool goes back: a second return would list it twice.
        if (item && item->State() == SwarmItem::STATE::Active) {
            item->Recycle();
        }
    }
    generatedVoters.Clear();
}

bool VoterGenerator::PlaceOne() {
    Common::PrefabManager* prefabs = pool.Get();
    if (!prefabs) {
        return false;
    }
    Engine::SceneObject* voterObject = prefabs->Request(VOTER_PREFAB);
    if (!voterObject) {
        return false; // the pool's cap of active voters is reached
    }
    Engine::Vector2 spot;
    // The voter is taken from the pool before its spot is known, so a failed search has to give it
    // back or it would stay active outside the list.
    if (!ResolveRandomPosition(spot)) {
        if (SwarmItem* item = Common::ComponentExtensions::GetRequiredComponent<SwarmItem>(*voterObject)) {
            item->Recycle();
        }
        return false;
    }
    voterObject->GetTransform().SetPosition({spot.x, spot.y, 0.0f});
    const VoterType& type = VoterType::ALL[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(VoterType::ALL.size())))];
    static const VoterClipSet NO_LOOK;
    const VoterClipSet& look = clipSetPool ? clipSetPool->GetRandom() : NO_LOOK;
    if (Voter* voter = Common::ComponentExtensions::GetRequiredComponent<Voter>(*voterObject)) {
        voter->Init(type, look);
    }
    generatedVoters.Add(Engine::Weak<Engine::SceneObject>(*voterObject));
    return true;
}

// Draws random centres until one has no collider within radius, giving up after TRIES draws. On a
// crowded field this can fail even though a gap remains.
bool VoterGenerator::ResolveRandomPosition(Engine::Vector2& position) {
    for (int32_t i = 0; i < TRIES; ++i) {
        const float x = Engine::Random::Range(min.x, max.x);
        const float y = Engine::Random::Range(min.y, max.y);
        if (Engine::Physics::OverlapSphere({x, y, 0.0f}, radius, hitResults.data(), hitResults.size()) == 0) {
            position = {x, y};
            return true;
        }
    }
    position = {};
    return false;
}

} // namespace Game
