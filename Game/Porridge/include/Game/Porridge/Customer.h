#pragma once

#include "Common.Components/Fsm/Action/MoveAction.h"
#include "Common.Components/Fsm/Fsm.h"
#include "Common.Components/Fsm/FsmState.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Porridge/BowlValue.h"
#include "Game/Porridge/WrongServeReaction.h"

class SwarmItem;

namespace Game {

// A customer: walks in, shows its order, waits for a bowl, reacts to it and walks out to its pool.
class Customer : public Engine::Component {
public:
    static constexpr const char* MOVE_IN = "MoveIn";
    static constexpr const char* FINISHED = "Finished";
    static constexpr const char* BOWL_GIVEN = "BowlGiven";

    float moveSpeed = 1.0f;
    Engine::Weak<Engine::SpriteRenderer> faceView;
    Engine::SpriteRef sadSprite;
    Engine::SpriteRef happySprite;
    // Shown while a bowl it would take hovers over it (optional).
    Engine::Weak<Engine::SceneObject> highlight;
    // Shows a wrong bowl beside the sad face (optional).
    Engine::Weak<WrongServeReaction> wrongReaction;

    void Init(Engine::Vector3 start, Engine::Vector3 wait, Engine::Vector3 moveOut, BowlValue order);
    bool IsWaiting() const;
    // Takes the bowl when waiting: hides the order, scores a correct bowl, plays its sound and leaves.
    void GiveBowl(BowlValue givenBowl);
    // The world box of its collider; empty while the customer is in its pool, so it takes no bowl there.
    Engine::Bounds GetBounds() const;
    void Recycle();
    void SetHighlighted(bool on);
    // Handed out by its pool and not yet returned.
    bool IsOutOfPool() const;

    const BowlValue& Order() const { return bowlValue; }
    const Common::Fsm::Fsm& GetFsm() const { return fsm; }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void PrepareFsm();
    void PrepareMoveIn(Common::Fsm::FsmState& state);
    void ShowOrder(Common::Fsm::FsmState& state);
    void PrepareMoveOut(Common::Fsm::FsmState& state);
    void ReturnToPool(Common::Fsm::FsmState& state);

    Common::Fsm::Fsm fsm{"Customer"};
    Engine::Weak<SwarmItem> swarm;
    Engine::Weak<Engine::BoxCollider2D> collider;
    Engine::Vector3 startPosition;
    Engine::Vector3 waitPosition;
    Engine::Vector3 moveOutPosition;
    BowlValue bowlValue;
    Common::Fsm::FsmState* wait = nullptr;
    Common::Fsm::Action::MoveAction* moveIn = nullptr;
    Common::Fsm::Action::MoveAction* moveOut = nullptr;
};

} // namespace Game
