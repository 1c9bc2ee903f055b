#include "HeadlessFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Game/Porridge/Customer.h"
#include "Game/Porridge/CustomersController.h"
#include "Game/Porridge/Ingredient.h"
#include "Game/Porridge/LugawController.h"
#include "Game/Porridge/PorridgeScene.h"
#include "Game/Shared/PlayedGames.h"
#include "Game/StartupHooks.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Where a player can let the bowl go to serve the waiting customer: a map of release points over the
// customer's drawn figure (its picture's opaque pixels), read through the highlight that lights the
// customer while the held bowl would be taken, and checked against real releases.
class ServingAreaTest : public HeadlessFixture {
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
    }

    Game::Customer& WaitForCustomer() {
        for (int frame = 0; frame < 900; ++frame) {
            Game::Customer* customer = customers->CurrentCustomer();
            if (controller->GameStarted() && customer && customer->IsWaiting()) {
                return *customer;
            }
            StepFrames(1);
        }
        ADD_FAILURE() << "no customer came to the counter";
        return *customers->CurrentCustomer();
    }

    void Tap(const char* name) { TapAt(Engine::FindActiveObject(name)->GetTransform().Position()); }
    void FillBowl() {
        Tap("Source.PaperBowl");
        Tap("Source.Lugaw");
    }

    // Points 0.1 units apart over the customer's body picture where it is drawn (alpha of half or more).
    static std::vector<Engine::Vector3> FigurePoints(const Game::Customer& customer) {
        const auto* body =
            customer.GetTransform().FindChild("Figure")->Owner().GetComponent<Engine::SpriteRenderer>();
        const Engine::Sprite& sprite = *body->sprite;
        const Engine::Texture& texture = *sprite.texture;
        const Engine::Vector3 feet = customer.GetTransform().Position();
        std::vector<Engine::Vector3> points;
        const float step = 0.1f * sprite.pixelsPerUnit;
        for (float py = step / 2; py < sprite.textureRect.height; py += step) {
            for (float px = step / 2; px < sprite.textureRect.width; px += step) {
                const uint32_t pixel = texture.GetPixel(static_cast<int>(sprite.textureRect.x + px),
                                                        static_cast<int>(sprite.textureRect.y + py));
                if ((pixel >> 24) < 128) {
                    continue;
                }
                // Pixel rows run from the top; the pivot is measured from the bottom.
                const float x = (px - sprite.pivot.x * sprite.textureRect.width) / sprite.pixelsPerUnit;
                const float y =
                    (sprite.textureRect.height * (1.0f - sprite.pivot.y) - py) / sprite.pixelsPerUnit;
                points.push_back({feet.x + x, feet.y + y, 0});
            }
        }
        return points;
    }

    // Holds the filled bowl over each point in turn; the share of points where the customer lights up.
    float ServingShare(const Game::Customer& customer, const std::vector<Engine::Vector3>& points) {
        const Engine::Vector3 bowlAt = Engine::FindActiveObject("Bowl")->GetTransform().Position();
        PressAt(bowlAt);
        StepFrames(1);
        int lit = 0;
        for (const Engine::Vector3& p : points) {
            MoveTo(p);
            StepFrames(1);
            lit += customer.highlight.Get()->ActiveSelf() ? 1 : 0;
        }
        // Back home before letting go, so that nobody is served.
        MoveTo(bowlAt);
        StepFrames(1);
        ReleaseAt(bowlAt);
        StepFrames(1);
        return static_cast<float>(lit) / static_cast<float>(points.size());
    }

    Game::CustomersController* customers = nullptr;
    Game::LugawController* controller = nullptr;
};

TEST_F(ServingAreaTest, MostOfTheDrawnFigureServesWhereTheFormerBoxServedLittle) {
    Click("StartButton");
    Game::Customer& customer = WaitForCustomer();
    FillBowl();
    const std::vector<Engine::Vector3> figure = FigurePoints(customer);
    ASSERT_GT(figure.size(), 100u);

    const float now = ServingShare(customer, figure);
    // The box the customer had before: 1.6 x 2.3 from its feet, which a whole bowl fits only in a
    // strip about half a bowl wide.
    auto* box = customer.Owner().GetComponent<Engine::BoxCollider2D>();
    const Engine::Vector2 size = box->size;
    const Engine::Vector2 offset = box->offset;
    box->size = {1.6f, 2.3f};
    box->offset = {0, 1.15f};
    const float before = ServingShare(customer, figure);
    box->size = size;
    box->offset = offset;
    std::cout << "Share of the drawn customer that serves: before " << before * 100.0f << "%, now "
              << now * 100.0f << "% of " << figure.size() << " points\n";
    EXPECT_GE(now, 0.6f);
    EXPECT_LT(before, 0.6f) << "the map no longer tells the former box from the new one";
}

TEST_F(ServingAreaTest, ARealReleaseServesExactlyWhereTheCustomerLightsUp) {
    Click("StartButton");
    struct Case {
        const char* where;
        Engine::Vector2 fromFeet; // world units from the customer's feet
        bool serves;
    };
    // The shoulder, the hair and the order bubble serve; beside the figure and low over the counter not.
    // A missed bowl comes home still full, so the next case fills nothing.
    const Case cases[] = {
        {"shoulder", {0.6f, 1.0f}, true},
        {"hair", {0.0f, 2.2f}, true},
        {"bubble", {1.75f, 2.5f}, true},
        {"left of the figure", {-1.3f, 1.0f}, false},
        {"over the counter", {0.0f, -0.35f}, false},
    };
    for (const Case& c : cases) {
        Game::Customer& customer = WaitForCustomer();
        FillBowl();
        const Engine::Vector3 feet = customer.GetTransform().Position();
        const Engine::Vector3 target{feet.x + c.fromFeet.x, feet.y + c.fromFeet.y, 0};
        const Engine::Vector3 bowlAt = Engine::FindActiveObject("Bowl")->GetTransform().Position();
        PressAt(bowlAt);
        StepFrames(1);
        MoveTo(target);
        StepFrames(1);
        EXPECT_EQ(customer.highlight.Get()->ActiveSelf(), c.serves) << c.where;
        ReleaseAt(target);
        StepFrames(1);
        EXPECT_EQ(!customer.IsWaiting(), c.serves) << c.where;
        EXPECT_FALSE(customer.highlight.Get()->ActiveSelf()) << c.where;
    }
}

} // namespace
