/*
 * Checks what a failed assertion writes to the log. A component fails a check while it is being
 * created, and the log entry must keep the check's own message and name the source line, the
 * method, the scene object and the component in its stack trace.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Component.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Set by the component and read by the test, so the expected line follows the code when it moves.
int checkLine = 0;

// Fails one check about itself at creation.
class Checked : public Engine::Component {
protected:
    void OnCreated() override {
        // The check has to stay on the very next line, or the + 1 names the wrong one.
        checkLine = __LINE__ + 1;
        Common::Assertion::NotNull(static_cast<const int*>(nullptr), "missingThing", this);
    }
};

using AssertionContext = HeadlessFixture;

// The message stays the check's own; where and about what it failed go to the stack-trace part.
TEST_F(AssertionContext, AFailedCheckNamesItsSourceLineAndTheObjectItIsAbout) {
    // Made before the scene, since the check fails while the component is added.
    LogCapture log;
    StartScene([](Engine::Scene& scene) { scene.CreateObject("Holder").AddComponent<Checked>(); });
    const auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Engine::LogType::Error);
    EXPECT_EQ(entries[0].message, "missingThing");
    const std::string& trace = entries[0].stackTrace;
    EXPECT_NE(trace.find("AssertionContextTest.cpp:" + std::to_string(checkLine) + " ("), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("(OnCreated)"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\nscene object 'Holder', component (anonymous namespace)::Checked"),
              std::string::npos)
        << trace;

    // Without a context, only the place.
    log.Clear();
    Common::Assertion::IsTrue(false);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "AssertionError");
    // The object's part begins on a second line, so no line break means no object was named.
    EXPECT_EQ(log.Entries()[0].stackTrace.find('\n'), std::string::npos);
    EXPECT_NE(log.Entries()[0].stackTrace.find("AssertionContextTest.cpp:"), std::string::npos);
}

} // namespace
