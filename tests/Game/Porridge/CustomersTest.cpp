#include "HeadlessFixture.h"

#include "Common.Components/SelfManagingSwarmItemManager.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Camera.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/CustomersController.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Porridge/OrderHandler.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/StartupHooks.h"
#include "SignalWatcher.h"

#include <gtest/gtest.h>

namespace {

// The whole porridge scene, driven through its components.
class PorridgeSceneTest : public HeadlessFixture {
protected:
    Game::CustomersController* customers = nullptr;
    Game::LugawController* controller = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        Game::RegisterStartupHooks();
        runtime->RegisterScene("Porridge", &Game::PorridgeScene::Build);
        runtime->Start("Porridge");
        Engine::SceneObject* game = Engine::FindActiveObject("Game");
        customers = game->GetComponent<Game::CustomersController>();
        controller = game->GetComponent<Game::LugawController>();
        StepFrames(2);
    }

    // What the bowl does on a serving: the customer takes a bowl and leaves, the next one is made.
    void Serve() {
        if (Game::Customer* customer = customers->CurrentCustomer()) {
            customer->GiveBowl(Game::BowlValue{});
        }
        Game::LugawSignals::BOWL_GIVEN.Dispatch();
    }
};

TEST_F(PorridgeSceneTest, ARecycledCustomerIsInactiveAndItsBoundsHoldNoPoint) {
    controller->StartGame();
    StepSeconds(4.5f);
    Game::Customer* customer = customers->CurrentCustomer();
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(customer->IsWaiting());
    Engine::Vector3 inside = customer->GetBounds().center;
    EXPECT_TRUE(customer->GetBounds().Contains(inside));

    Game::LugawSignals::GAME_ENDED.Dispatch();
    EXPECT_FALSE(customer->Owner().ActiveInHierarchy());
    const Engine::Bounds bounds = customer->GetBounds();
    for (Engine::Vector3 point : {inside, bounds.center, bounds.Min(), bounds.Max(), Engine::Vector3{}}) {
        EXPECT_FALSE(bounds.Contains(point));
    }
}

TEST_F(PorridgeSceneTest, ASingleCustomerLookIsUsedOverAndOverWithoutHanging) {
    customers->customerPrefabs.resize(1);
    controller->StartGame();
    StepSeconds(4.5f);
    for (int served = 0; served < 3; ++served) {
        Game::Customer* customer = customers->CurrentCustomer();
        ASSERT_NE(customer, nullptr);
        EXPECT_NE(customer->Owner().Name().find(customers->customerPrefabs[0]), std::string::npos);
        Serve();
        EXPECT_NE(customers->CurrentCustomer(), customer);
        StepSeconds(3.0f);
    }
}

TEST_F(PorridgeSceneTest, TwoLooksAlternateStrictly) {
    customers->customerPrefabs.resize(2);
    controller->StartGame();
    // The template name is the part of the pooled name after the item number.
    auto look = [&] {
        const std::string& name = customers->CurrentCustomer()->Owner().Name();
        return name.substr(name.find(' ') + 1);
    };
    std::string previous = look();
    for (int i = 0; i < 6; ++i) {
        StepSeconds(2.5f); // until the customer is waiting and takes the bowl
        Serve();
        EXPECT_NE(look(), previous);
        previous = look();
    }
}

// A customer whose waiting point is its start point arrives the moment the reset makes it and shows
// its order inside the reset. The order stays shown whichever of the customers' controller and the
// order display heard the reset first.
TEST_F(PorridgeSceneTest, AnOrderShownInsideTheResetStaysShownWhateverTheOrderOfTheComponents) {
    for (bool controllerAfterDisplay : {false, true}) {
        if (controllerAfterDisplay) {
            TearDown();
            SetUp();
            // Made again, the controller now comes after the order display.
            Game::CustomersController& again = customers->Owner().AddComponent<Game::CustomersController>();
            again.pool = customers->pool;
            again.startTransform = customers->startTransform;
            again.waitTransform = customers->waitTransform;
            again.moveOutTransform = customers->moveOutTransform;
            again.customerPrefabs = customers->customerPrefabs;
            Engine::Destroy(*customers);
            customers = &again;
            StepFrames(1);
        }
        customers->waitTransform.Get()->GetTransform().SetPosition(
            customers->startTransform.Get()->GetTransform().Position());
        for (int play = 0; play < 2; ++play) {
            if (play == 0) {
                controller->StartGame();
            } else {
                Game::LugawSignals::GAME_ENDED.Dispatch();
                controller->PlayAgain();
            }
            ASSERT_NE(customers->CurrentCustomer(), nullptr);
            EXPECT_TRUE(customers->CurrentCustomer()->IsWaiting());
            EXPECT_TRUE(Engine::FindActiveObject("OrderDisplay") != nullptr)
                << (controllerAfterDisplay ? "controller after the display" : "as the scene adds them")
                << ", play " << play;
        }
    }
}

// Taps come faster than frames: a button that starts or resets a play acts once, and each play starts
// with one customer out of the pool, however many double taps came before.
TEST_F(PorridgeSceneTest, DoubleTapsOnStartAndPlayAgainResetOnceAndLeaveOneCustomerOut) {
    SignalWatcher watcher;
    watcher.Watch(Game::LugawSignals::RESET_GAME, "reset");
    const auto* pool = customers->pool.Get()->ItemManager();
    controller->StartGame();
    controller->StartGame();
    EXPECT_EQ(watcher.Fired().size(), 1u);
    for (int play = 0; play < 6; ++play) {
        StepFrames(2);
        EXPECT_EQ(pool->ActiveItemCount(), 1) << "play " << play;
        ASSERT_NE(customers->CurrentCustomer(), nullptr) << "play " << play;
        Game::LugawSignals::GAME_ENDED.Dispatch();
        watcher.Clear();
        controller->PlayAgain();
        controller->PlayAgain();
        EXPECT_EQ(watcher.Fired().size(), 1u) << "play " << play;
    }
}

} // namespace
