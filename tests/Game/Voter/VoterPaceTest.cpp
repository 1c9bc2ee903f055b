#include "HeadlessFixture.h"

#include "Engine/Core/Browser.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/StartupHooks.h"
#include "Game/Voter/QuorlanController.h"
#include "Game/Voter/Voter.h"
#include "Game/Voter/VoterGenerator.h"
#include "Game/Voter/VoterScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string_view>

// Whether a voter round rewards a quicker hand: a scripted player taps the nearest voter not yet won
// over (nearest to its last tap) at a steady rate through a whole play, and the test measures the
// share of the play in which nobody was left to tap and the score it reached.
namespace {

using Game::QuorlanController;
using Game::Voter;
using Game::VoterType;

bool RefuseLaunch(void*, std::string_view) {
    return false;
}

struct Pace {
    int32_t score = 0;
    double idleShare = 0; // of the play's frames, those with no voter left to win over
};

class VoterPace : public HeadlessFixture {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        HeadlessFixture::SetUp();
        Game::PlayedGames::MarkPlayed("Voter");
        Engine::Browser::SetLauncher(&RefuseLaunch);
        platform.SetFrameTime(DT);
        Game::RegisterStartupHooks();
        StartScene(&Game::VoterScene::Build);
        StepFrames(1);
        controller = Engine::FindActiveObject("Game")->GetComponent<QuorlanController>();
        generator = Engine::FindActiveObject("VoterGenerator")->GetComponent<Game::VoterGenerator>();
    }

    // The voter not yet won over nearest to the point; none when the whole crowd is won.
    Voter* NearestOpen(Engine::Vector3 from) const {
        Voter* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (int32_t i = 0; i < generator->GeneratedVoters().Count(); ++i) {
            Engine::SceneObject* object = generator->GeneratedVoters()[i].Get();
            Voter* voter = object && object->ActiveInHierarchy() ? object->GetComponent<Voter>() : nullptr;
            if (!voter || voter->GetVoterType() == VoterType::PINK) {
                continue;
            }
            const float distance = (voter->GetTransform().Position() - from).SquaredLength();
            if (distance < best) {
                best = distance;
                nearest = voter;
            }
        }
        return nearest;
    }

    // One frame of the play, counted as idle when nobody is left to win over.
    void PlayFrame() {
        StepFrames(1);
        if (controller->Started() && !controller->GameEnded()) {
            ++playFrames;
            idleFrames += NearestOpen({}) ? 0 : 1;
        }
    }

    Pace PlayAt(uint64_t seed, float tapsPerSecond) {
        // From the title, or once the last end screen has slid in.
        const bool first = Engine::FindActiveObject("StartButton") != nullptr;
        if (!first) {
            StepSeconds(1.0f);
        }
        Engine::Random::Seed(seed);
        Click(first ? "StartButton" : "PlayAgainButton");
        while (!controller->Started()) {
            StepFrames(1);
        }
        playFrames = idleFrames = 0;
        Engine::Vector3 last{};
        float clock = 0;
        float nextTap = 0;
        while (!controller->GameEnded()) {
            Voter* target = clock >= nextTap ? NearestOpen(last) : nullptr;
            if (target) {
                last = target->GetTransform().Position();
                PressAt(last);
                PlayFrame();
                ReleaseAt(last);
                nextTap += 1.0f / tapsPerSecond;
            }
            PlayFrame();
            clock += DT;
            nextTap = clock - nextTap > 1.0f / tapsPerSecond ? clock : nextTap; // no saved-up taps
        }
        return {controller->Score(), playFrames ? double(idleFrames) / double(playFrames) : 0.0};
    }

    QuorlanController* controller = nullptr;
    Game::VoterGenerator* generator = nullptr;
    int64_t playFrames = 0;
    int64_t idleFrames = 0;
};

TEST_F(VoterPace, AQuickerHandScoresMoreAndTheCrowdNeverRunsOut) {
    for (uint64_t seed : {1u, 2u}) {
        const Pace slow = PlayAt(seed, 4.0f);
        const Pace quick = PlayAt(seed, 8.0f);
        std::printf("seed %llu: 4 taps/s: score %d, nobody to tap %.1f%% of the play; 8 taps/s: score %d, "
                    "%.1f%%; ratio %.2f\n",
                    static_cast<unsigned long long>(seed), slow.score, slow.idleShare * 100, quick.score,
                    quick.idleShare * 100, slow.score ? double(quick.score) / slow.score : 0.0);
        EXPECT_LE(slow.idleShare, 0.10) << "seed " << seed;
        EXPECT_GE(quick.score, slow.score * 1.3) << "seed " << seed;
    }
}

} // namespace
