#include "HeadlessFixture.h"

#include "App/Script.h"
#include "Engine/Core/SceneObject.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class ScriptDigestTest : public HeadlessFixture {};

// The digest follows what a play leaves behind, and nothing finer than two decimals of a position.
TEST_F(ScriptDigestTest, ChangesWithNamesActivityAndPositionsButNotWithRoundingNoise) {
    Engine::SceneObject* a = nullptr;
    StartScene([&](Engine::Scene& scene) {
        a = &scene.CreateObject("A");
        scene.CreateObject("B");
    });
    const std::string start = App::ScriptRunner::Digest();
    EXPECT_EQ(start.size(), 16u);

    a->GetTransform().SetPosition({0.001f, 0, 0});
    EXPECT_EQ(App::ScriptRunner::Digest(), start);
    a->GetTransform().SetPosition({-0.001f, 0, 0});
    EXPECT_EQ(App::ScriptRunner::Digest(), start);
    a->GetTransform().SetPosition({0.02f, 0, 0});
    EXPECT_NE(App::ScriptRunner::Digest(), start);
    a->GetTransform().SetPosition({0, 0, 0});
    a->SetActive(false);
    EXPECT_NE(App::ScriptRunner::Digest(), start);
    a->SetActive(true);
    a->SetName("C");
    EXPECT_NE(App::ScriptRunner::Digest(), start);
    a->SetName("A");
    EXPECT_EQ(App::ScriptRunner::Digest(), start);
}

// A play script checks it with "digest HEX"; a wrong one fails and reports the digest found, which is
// what to write into the script when the scene changed on purpose.
TEST_F(ScriptDigestTest, AScriptReportsTheDigestItFound) {
    StartScene([](Engine::Scene& scene) { scene.CreateObject("A"); });
    std::string error;
    auto bad = App::ParseScript("digest 12\n", "s.txt", error);
    EXPECT_FALSE(bad);
    EXPECT_EQ(error, "s.txt:1: digest takes the expected digest, 16 hex digits: digest HEX");

    auto script = App::ParseScript("digest 0000000000000000\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(App::ScriptRunner(*runtime, platform, out).Run(*script, err), 1);
    EXPECT_EQ(err.str(),
              "s.txt:1: expected digest 0000000000000000, found " + App::ScriptRunner::Digest() + "\n");
}

} // namespace
