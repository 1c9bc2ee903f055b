#include "HeadlessFixture.h"

#include "Engine/Core/Random.h"
#include "Engine/Render/Camera.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/CustomersController.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/LugawSignals.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/StartupHooks.h"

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

} // namespace
