#pragma once

#include "Engine/Core/Component.h"

namespace Common {

// Diagnostic: checks at creation that IntId compares by value, copies on assignment and works as a map
// key, and logs one line per check that passed. A failed check logs "AssertionError" instead.
class IntIdTest : public Engine::Component {
protected:
    void OnCreated() override;

private:
    void TestEquality();
    void TestAssignment();
    void TestAsKey();
};

} // namespace Common
