#include "HeadlessFixture.h"
#include "SignalWatcher.h"

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/CustomersController.h"
#include "Game/Porridge/Ingredient.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/Shared/PlayerSettings.h"
#include "Game/StartupHooks.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Game {
// So that the watcher records which ingredient and which order.
std::ostream& operator<<(std::ostream& out, const Ingredient& ingredient) {
    return out << ingredient.id;
}
std::ostream& operator<<(std::ostream& out, const BowlValue& bowl) {
    const char* separator = "";
    for (const Ingredient& ingredient : Ingredient::ALL) {
        if (bowl.Contains(ingredient)) {
            out << separator << ingredient.id;
            separator = "+";
        }
    }
    return out;
}
} // namespace Game

namespace {

using Game::LugawSignals;
using ::testing::ElementsAre;

// One serving played as a player plays it, through the scene's own components: the start button,
// taps on the ingredient sources, and the bowl dragged onto the waiting customer.
class PorridgeFlowTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Game::PlayedGames::MarkPlayed("Porridge"); // a returning player: no first-play hint
        Game::RegisterStartupHooks();
        StartScene(&Game::PorridgeScene::Build);
        StepFrames(2);
        Engine::SceneObject* game = Engine::FindActiveObject("Game");
        customers = game->GetComponent<Game::CustomersController>();
        controller = game->GetComponent<Game::LugawController>();
        watcher.Watch(LugawSignals::START_COUNTDOWN_DONE, "CountdownDone");
        watcher.Watch(LugawSignals::START_TIME, "StartTime");
        watcher.Watch(LugawSignals::SHOW_ORDER, "ShowOrder");
        watcher.Watch(LugawSignals::ADD_INGREDIENT, "Add");
        watcher.Watch(LugawSignals::HIDE_ORDER, "HideOrder");
        watcher.Watch(LugawSignals::CUSTOMER_CORRECTLY_SERVED, "Served");
        watcher.Watch(LugawSignals::BOWL_GIVEN, "BowlGiven");
    }

    // Starts a play and waits until the countdown is over and the first customer stands at the counter.
    Game::Customer& StartAndWaitForCustomer() {
        Click("StartButton");
        for (int frame = 0; frame < 600; ++frame) {
            Game::Customer* customer = customers->CurrentCustomer();
            if (controller->GameStarted() && customer && customer->IsWaiting()) {
                return *customer;
            }
            StepFrames(1);
        }
        ADD_FAILURE() << "no customer came to the counter";
        return *customers->CurrentCustomer();
    }

    // Waits for the customer made after a hand-over to come to the counter.
    Game::Customer& WaitForNextCustomer() {
        for (int frame = 0; frame < 900; ++frame) {
            Game::Customer* customer = customers->CurrentCustomer();
            if (customer && customer->IsWaiting()) {
                return *customer;
            }
            StepFrames(1);
        }
        ADD_FAILURE() << "no next customer came to the counter";
        return *customers->CurrentCustomer();
    }

    void TapSource(const Game::Ingredient& ingredient) {
        const std::string name = "Source." + std::string(ingredient.id);
        TapAt(Engine::FindActiveObject(name)->GetTransform().Position());
    }

    // Press on the bowl, move it over the target in two steps, let go there.
    void DragBowlTo(Engine::Vector3 target) {
        const Engine::Vector3 start = Engine::FindActiveObject("Bowl")->GetTransform().Position();
        PressAt(start);
        StepFrames(1);
        MoveTo((start + target) * 0.5f);
        StepFrames(1);
        MoveTo(target);
        StepFrames(1);
        ReleaseAt(target);
        StepFrames(1);
    }

    Game::CustomersController* customers = nullptr;
    Game::LugawController* controller = nullptr;
    SignalWatcher watcher;
};

TEST_F(PorridgeFlowTest, TheOrderedBowlFilledAndDraggedToTheCustomerServesThem) {
    Game::Customer& customer = StartAndWaitForCustomer();
    const Game::BowlValue order = customer.Order();
    for (const Game::Ingredient& ingredient : Game::Ingredient::ALL) {
        if (order.Contains(ingredient)) {
            TapSource(ingredient);
        }
    }
    DragBowlTo(customer.GetBounds().center);

    // The customer walks in and orders during the countdown. The controller answers the countdown's
    // end with the start of the clock, inside that dispatch, so the watcher (listening after it)
    // records the start first.
    std::ostringstream shown;
    shown << "ShowOrder(" << order << ")";
    std::vector<std::string> expected = {shown.str(), "StartTime", "CountdownDone"};
    for (const Game::Ingredient& ingredient : Game::Ingredient::ALL) {
        if (order.Contains(ingredient)) {
            expected.push_back("Add(" + std::string(ingredient.id) + ")");
        }
    }
    for (const char* last : {"HideOrder", "Served", "BowlGiven"}) {
        expected.push_back(last);
    }
    EXPECT_EQ(watcher.Fired(), expected);
    EXPECT_FALSE(customer.IsWaiting());
}

TEST_F(PorridgeFlowTest, TapsOutOfOrderAddNothingAndABowlDroppedShortOfTheCustomerStays) {
    Game::Customer& customer = StartAndWaitForCustomer();
    watcher.Clear();
    // A topping before the paper bowl and the lugaw is refused.
    TapSource(Game::Ingredient::EGG);
    TapSource(Game::Ingredient::PAPER_BOWL);
    TapSource(Game::Ingredient::LUGAW);
    // Let go short of the customer, half the bowl below the customer's box: the bowl goes back to
    // its place, nobody is served.
    const Engine::Vector3 bowlAt = Engine::FindActiveObject("Bowl")->GetTransform().Position();
    DragBowlTo({bowlAt.x, customer.GetBounds().Min().y, 0});

    EXPECT_THAT(watcher.Fired(), ElementsAre("Add(PaperBowl)", "Add(Lugaw)"));
    EXPECT_TRUE(customer.IsWaiting());
    EXPECT_EQ(Engine::FindActiveObject("Bowl")->GetTransform().Position(), bowlAt);
}

} // namespace

namespace {

// Rapid taps go on as the time runs out: the end screen's buttons take none while it slides in.
TEST_F(PorridgeFlowTest, TheEndScreenTakesNoTapWhileItSlidesIn) {
    StartAndWaitForCustomer();
    LugawSignals::GAME_ENDED.Dispatch();
    StepFrames(1);
    Click("PlayAgainButton");
    StepSeconds(0.2f);
    Click("PlayAgainButton");
    EXPECT_TRUE(controller->GameEnded()) << "a tap during the slide started a new play";
    StepSeconds(0.5f);
    Click("PlayAgainButton");
    EXPECT_FALSE(controller->GameEnded());
}

} // namespace

namespace {

// A wrong bowl reads as wrong at a glance: the face stays the sad one, the figure shakes, a cross shows
// over it and fades, and the customer sighs; with reduced motion the cross and the sigh stay, the shake
// goes. A right bowl shows none of it.
TEST_F(PorridgeFlowTest, AWrongBowlShakesTheCustomerShowsACrossAndSighsWhileTheFaceStaysSad) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Game::PlayerSettings::Current().reducedMotion = reduced;
        Game::Customer& customer = reduced ? WaitForNextCustomer() : StartAndWaitForCustomer();
        Engine::Transform& figure = *customer.GetTransform().FindChild("Figure");
        const auto* face = figure.FindChild("Face")->Owner().GetComponent<Engine::SpriteRenderer>();
        Engine::SceneObject& mark = customer.GetTransform().FindChild("WrongMark")->Owner();
        const Game::BowlValue order = customer.Order();
        TapSource(Game::Ingredient::PAPER_BOWL);
        TapSource(Game::Ingredient::LUGAW);
        // One topping the order lacks, so the bowl is surely wrong.
        for (size_t i = 2; i < Game::Ingredient::ALL.size(); ++i) {
            if (!order.Contains(Game::Ingredient::ALL[i])) {
                TapSource(Game::Ingredient::ALL[i]);
                break;
            }
        }
        Engine::AudioMixer::ClearHistory();
        DragBowlTo(customer.GetBounds().center);
        EXPECT_EQ(face->sprite, customer.sadSprite);
        EXPECT_TRUE(mark.ActiveSelf());
        float widest = 0;
        for (int frame = 0; frame < 20; ++frame) {
            widest = std::max(widest, std::abs(figure.LocalPosition().x));
            StepFrames(1);
        }
        EXPECT_EQ(widest > 0.03f, !reduced) << widest;
        std::vector<std::string> heard;
        for (const auto& started : Engine::AudioMixer::History()) {
            heard.push_back(started.clipName);
        }
        EXPECT_THAT(heard, ::testing::IsSupersetOf({"WrongBowl", "Sigh"}));
        StepSeconds(1.2f);
        EXPECT_FALSE(mark.ActiveSelf()) << "the cross has faded";
        EXPECT_EQ(figure.LocalPosition().x, 0.0f);
        EXPECT_EQ(face->sprite, customer.sadSprite);
    }
}

TEST_F(PorridgeFlowTest, ARightBowlShowsNoCross) {
    Game::Customer& customer = StartAndWaitForCustomer();
    for (const Game::Ingredient& ingredient : Game::Ingredient::ALL) {
        if (customer.Order().Contains(ingredient)) {
            TapSource(ingredient);
        }
    }
    DragBowlTo(customer.GetBounds().center);
    EXPECT_FALSE(customer.GetTransform().FindChild("WrongMark")->Owner().ActiveSelf());
    EXPECT_EQ(customer.GetTransform().FindChild("Figure")->LocalPosition().x, 0.0f);
}

} // namespace
