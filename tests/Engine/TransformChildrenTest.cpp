#include "HeadlessFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

class TransformChildren : public HeadlessFixture {
protected:
    std::vector<std::string> Names(const Engine::Transform& parent) {
        std::vector<std::string> names;
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            names.push_back(parent.GetChild(i).Owner().Name());
        }
        return names;
    }
};

// Children leave from the middle, the end and the front, between reads and without reads in between,
// and come back: the rest keep their order and a returning child goes last.
TEST_F(TransformChildren, LeavingAndReturningKeepTheOrderOfTheRest) {
    StartScene([](Engine::Scene&) {});
    Engine::Transform& parent = Engine::CreateObject("Parent").GetTransform();
    Engine::Transform& elsewhere = Engine::CreateObject("Elsewhere").GetTransform();
    std::vector<Engine::Transform*> c;
    for (int i = 0; i < 6; ++i) {
        c.push_back(&Engine::CreateObject("c" + std::to_string(i)).GetTransform());
        c.back()->SetParent(&parent, false);
    }

    c[1]->SetParent(&elsewhere, false);
    c[5]->SetParent(nullptr, false);
    EXPECT_THAT(Names(parent), ElementsAreArray({"c0", "c2", "c3", "c4"}));
    EXPECT_EQ(parent.FindChild("c3"), c[3]);

    // Several leave and one returns before the children are read again.
    c[0]->SetParent(&elsewhere, false);
    c[3]->SetParent(&elsewhere, false);
    c[1]->SetParent(&parent, false);
    EXPECT_THAT(Names(parent), ElementsAreArray({"c2", "c4", "c1"}));
    EXPECT_THAT(Names(elsewhere), ElementsAreArray({"c0", "c3"}));

    // After the squeeze every child still knows its place.
    c[4]->SetParent(&elsewhere, false);
    c[1]->SetParent(&elsewhere, false);
    c[2]->SetParent(&elsewhere, false);
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_THAT(Names(elsewhere), ElementsAreArray({"c0", "c3", "c4", "c1", "c2"}));
    EXPECT_EQ(c[2]->Parent(), &elsewhere);
}

// Many children leaving and coming back with no read in between do not pile up places.
TEST_F(TransformChildren, RepeatedMovesWithoutReadsStayBounded) {
    StartScene([](Engine::Scene&) {});
    Engine::Transform& parent = Engine::CreateObject("Parent").GetTransform();
    Engine::Transform& elsewhere = Engine::CreateObject("Elsewhere").GetTransform();
    Engine::Transform& stays = Engine::CreateObject("Stays").GetTransform();
    stays.SetParent(&parent, false);
    Engine::Transform& mover = Engine::CreateObject("Mover").GetTransform();
    for (int i = 0; i < 10000; ++i) {
        mover.SetParent(&parent, false);
        mover.SetParent(&elsewhere, false);
        stays.SetParent(&elsewhere, false);
        stays.SetParent(&parent, false);
    }
    EXPECT_THAT(Names(parent), ElementsAreArray({"Stays"}));
    EXPECT_THAT(Names(elsewhere), ElementsAreArray({"Mover"}));
}

} // namespace
