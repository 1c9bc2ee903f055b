/*
 * Checks at creation that IntId compares by value, can be assigned and works as a key in a hash
 * map. Each test gathers its results in one flag and passes it to Report.
 */
#include "Common.Components/IntIdTest.h"

#include "CommonCore/Assertion.h"
#include "CommonCore/IntId.h"
#include "Engine/Core/Log.h"

#include <string>
#include <unordered_map>

namespace Common {

namespace {

// Logs the pass line only when every check held; each failed check has logged its own line.
void Report(bool passed, const char* line) {
    if (passed) {
        Engine::Log::Info(line);
    }
}

} // namespace

void IntIdTest::OnCreated() {
    TestEquality();
    TestAssignment();
    TestAsKey();
}

void IntIdTest::TestEquality() {
    const IntId a(1);
    const IntId b(1);
    const IntId c(2);
    bool passed = Assertion::IsTrue(a == b, this);
    // The &= does not short-circuit, so later checks still run and report after one has failed.
    passed &= Assertion::IsTrue(a.Equals(b), this);
    passed &= Assertion::IsTrue(a != c, this);
    passed &= Assertion::IsTrue(!a.Equals(c), this);
    Report(passed, "TestEquality passed");
}

void IntIdTest::TestAssignment() {
    IntId a(1);
    const IntId b(2);
    a = b;
    bool passed = Assertion::IsTrue(a.Value() == 2, this);
    passed &= Assertion::IsTrue(a == b, this);
    Report(passed, "TestAssignment passed");
}

void IntIdTest::TestAsKey() {
    std::unordered_map<IntId, std::string> names;
    names[IntId(1)] = "one";
    names[IntId(2)] = "two";
    names[IntId(3)] = "three";

    bool passed = Assertion::IsTrue(names.contains(IntId(2)), this);
    // Uses contains because operator[] would insert the missing key.
    passed &= Assertion::IsTrue(!names.contains(IntId(4)), this);
    passed &= Assertion::IsTrue(names[IntId(1)] == "one", this);
    // A separately built IntId(2) must reach the existing entry, which needs equal ids to have
    // equal hashes.
    names[IntId(2)] = "zwei";
    passed &= Assertion::IsTrue(names[IntId(2)] == "zwei", this);
    names.erase(IntId(2));
    passed &= Assertion::IsTrue(!names.contains(IntId(2)), this);
    Report(passed, "TestAsKey passed!");
}

} // namespace Common
