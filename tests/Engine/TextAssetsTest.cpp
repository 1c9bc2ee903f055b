/*
 * Checks that a registered text is found by its name, that an unknown name gives an empty
 * optional, and that the later of two registrations wins.
 */
#include "Engine/Core/TextAssets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextAssetsTest, FindsARegisteredTextByNameAndALaterRegistrationReplacesIt) {
    EXPECT_FALSE(Engine::TextAssets::Find("TextAssetsTest.Unknown").has_value());

    std::string name = "TextAssetsTest.Sample"; // a name made at run time need not outlive the call
    Engine::TextAssets::Register(name, "first");
    // Overwrites the characters in place, so a registry that merely pointed at them would lose the
    // name.
    name.assign(name.size(), 'x');
    auto found = Engine::TextAssets::Find("TextAssetsTest.Sample");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "TextAssetsTest.Sample");
    EXPECT_EQ(found->text, "first");

    Engine::TextAssets::Register("TextAssetsTest.Sample", "second");
    EXPECT_EQ(Engine::TextAssets::Find("TextAssetsTest.Sample")->text, "second");
}

} // namespace
