#include "HeadlessFixture.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/UiInputField.h"
#include "Game/Shared/NameEntry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Scorer : Engine::Component {
    int32_t points = 7;
    int32_t Score() const { return points; }
};

class NameEntryTest : public HeadlessFixture {};

// The score comes from the component that keeps it while it lives, and is 0 once it has gone, instead of
// a call into freed memory.
TEST_F(NameEntryTest, ReadsTheScoreOfALiveKeeperAndNothingOnceItIsGone) {
    Engine::SceneObject* keeper = nullptr;
    Game::NameEntry* entry = nullptr;
    StartScene([&](Engine::Scene& scene) {
        keeper = &scene.CreateObject("Keeper");
        auto& scorer = keeper->AddComponent<Scorer>();
        Engine::SceneObject& field = scene.CreateObject("NameField");
        entry = &field.AddComponent<Game::NameEntry>();
        entry->field = Engine::Weak<Engine::UiInputField>(field.AddComponent<Engine::UiInputField>());
        entry->score = Game::WeakQuery<int32_t>::Bind<&Scorer::Score>(scorer);
    });
    StepFrames(1);
    EXPECT_EQ(entry->Result().score, 7);
    runtime->Destroy(*keeper);
    EXPECT_EQ(entry->Result().score, 0);
}

} // namespace
