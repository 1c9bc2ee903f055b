/*
 * Feeds small XML texts to the scene loading component in a headless runtime and checks which
 * scenes open, in what order, and what is logged. The scenes registered in SetUp append their
 * names to opened when they are built, so a test compares that list with its profile. StartLoader
 * puts the loader into the start scene, whose creation step parses the text and runs the
 * configured profile. The scenes it requests open on the next frame, which Opened steps before it
 * returns the list. Two parameterised suites work through tables, one of load orders and one of
 * faulty texts.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"

#include "Common.Components/SceneLoading/SceneLoadingSystem.h"
#include "Engine/Core/TextAssets.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

using Common::SceneLoadingSystem;
using Engine::LogType;

// Scenes s1 .. s4 and the shipped scene names, each recording that it was opened.
class SceneLoadingSystemTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The lambda copies the pointer, not the loop variable, which is gone after each pass. The
        // string literal it points to lives as long as the program, so the builder can run at any
        // later time.
        for (const char* name : {"s1", "s2", "s3", "s4", "Shared", "Porridge", "Voter"}) {
            runtime->RegisterScene(name, [this, name](Engine::Scene&) { opened.emplace_back(name); });
        }
    }

    // The scene "Test" holds the loader with the given text and profile; returns the loader.
    SceneLoadingSystem& StartLoader(std::optional<std::string> text, std::string profile = "",
                                    bool showLoadingTime = false) {
        // Moved into the fixture, so the text outlives this call and stays in place while the test
        // runs.
        configText = std::move(text);
        // The fields are set after AddComponent and still reach the creation step, because
        // components added inside the builder are created only after it returns. By the end of
        // StartScene the text has been parsed and the profile's scenes requested.
        StartScene([&](Engine::Scene& scene) {
            auto& loader = scene.CreateObject("Loader").AddComponent<SceneLoadingSystem>();
            // Without a text configXml stays unset, which is how the NoText row provokes its
            // "can't be null" report.
            if (configText) {
                loader.configXml = Engine::TextAsset{"Profiles", *configText};
            }
            loader.loadProfileToExecute = profile;
            loader.SetShowLoadingTime(showLoadingTime);
        });
        // Looked up again by name, since the reference inside the lambda does not leave it. The
        // result is used unchecked, so the loader object must still be active here.
        return *Engine::FindActiveObject("Loader")->GetComponent<SceneLoadingSystem>();
    }

    // Opens what was requested.
    std::vector<std::string> Opened() {
        // One frame is enough to open everything requested so far. The list grows through the
        // whole test, so a second call also returns the earlier scenes unless opened is cleared in
        // between.
        StepFrames(1);
        return opened;
    }

    std::optional<std::string> configText;
    std::vector<std::string> opened;
};

// Wraps the body in the element the parser searches for; a text without it ends in an exception,
// as the NoSceneLoadingSystemElement row shows.
std::string Definitions(const std::string& body) {
    return "<?xml version=\"1.0\"?><SceneLoadingSystem>" + body + "</SceneLoadingSystem>";
}

// Set A gives s1 and s2, set B gives s3. s4 is in neither, so a test can use it as a single scene
// and tell it apart from the sets.
const std::string SETS_A_AND_B = "<SceneSet id=\"A\"><Scene name=\"s1\"/><Scene name=\"s2\"/></SceneSet>"
                                 "<SceneSet id=\"B\"><Scene name=\"s3\"/></SceneSet>";

// The timing lines are read before any frame is stepped, which shows that they are written when a
// scene is requested, not when it opens.
TEST_F(SceneLoadingSystemTest, LoadsTheSetsInOrderThenTheSingleScenesEachWithATimingLine) {
    LogCapture log;
    StartLoader(Definitions(SETS_A_AND_B + "<LoadProfile id=\"P\"><SceneSet id=\"A\"/><SceneSet id=\"B\"/>"
                                           "<Scene name=\"s4\"/></LoadProfile>"),
                "P", /*showLoadingTime=*/true);
    const std::vector<std::string> lines = log.Messages(LogType::Information);
    // Must stop the test on failure, because the loop below uses the line number as an index into
    // four names.
    ASSERT_EQ(lines.size(), 4u);
    const char* names[] = {"s1", "s2", "s3", "s4"};
    for (size_t i = 0; i < lines.size(); ++i) {
        // The number may come in plain or scientific notation: the character class accepts 0.002
        // as well as 1e-05.
        EXPECT_TRUE(std::regex_match(
            lines[i], std::regex(std::string(names[i]) + " - Time since load start: [0-9.e+-]+ seconds")))
            << lines[i];
    }
    // The loader's own scene stays open; the others are added to it.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"s1", "s2", "s3", "s4"}));
    EXPECT_NE(RuntimeRef().FindScene("Test"), nullptr);
    // The four loaded scenes plus "Test".
    EXPECT_EQ(RuntimeRef().SceneCount(), 5u);
}

// One profile text and the scene names it must open, in order. PrintTo makes gtest show the row's
// name in its output instead of the raw contents.
struct OrderCase {
    const char* name;
    std::string text;
    std::vector<std::string> opened;

    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class SceneLoadingOrderTest : public SceneLoadingSystemTest,
                              public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SceneLoadingOrderTest, OpensTheProfilesScenesInOrder) {
    // Must exist before the loader starts, because the profile runs inside StartLoader and its
    // messages would otherwise be missed.
    LogCapture log;
    StartLoader(GetParam().text, "P");
    EXPECT_EQ(Opened(), GetParam().opened);
    EXPECT_TRUE(log.Messages(LogType::Information).empty()); // timing is off
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

// Sets are found by id when the load runs, so a profile may stand before them: B then A gives s3,
// s1, s2. Single scenes come after all sets, even when written first. A repeated id replaces the
// earlier definition and does not add to it, so the second A yields just s4. Repeated scenes are
// not merged. Element names are case-sensitive, so the lower-case "scene" element is skipped like
// any unknown one. The row names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadingOrderTest,
    ::testing::Values(
        OrderCase{"ProfileBeforeItsSets",
                  Definitions("<LoadProfile id=\"P\"><SceneSet id=\"B\"/><SceneSet id=\"A\"/></LoadProfile>" +
                              SETS_A_AND_B),
                  {"s3", "s1", "s2"}},
        OrderCase{"SingleSceneWrittenBeforeTheSets",
                  Definitions(SETS_A_AND_B + "<LoadProfile id=\"P\"><Scene name=\"s4\"/><SceneSet id=\"B\"/>"
                                             "</LoadProfile>"),
                  {"s3", "s4"}},
        OrderCase{"LaterSetWithTheSameIdWins",
                  Definitions(SETS_A_AND_B + "<SceneSet id=\"A\"><Scene name=\"s4\"/></SceneSet>"
                                             "<LoadProfile id=\"P\"><SceneSet id=\"A\"/></LoadProfile>"),
                  {"s4"}},
        OrderCase{"LaterProfileWithTheSameIdWins",
                  Definitions(SETS_A_AND_B + "<LoadProfile id=\"P\"><SceneSet id=\"A\"/></LoadProfile>"
                                             "<LoadProfile id=\"P\"><SceneSet id=\"B\"/></LoadProfile>"),
                  {"s3"}},
        OrderCase{"SceneTwiceIsOpenedTwice",
                  Definitions(SETS_A_AND_B + "<LoadProfile id=\"P\"><SceneSet id=\"B\"/><Scene name=\"s3\"/>"
                                             "</LoadProfile>"),
                  {"s3", "s3"}},
        OrderCase{
            "OtherElementsAndChildrenOfTheWrongKindAreIgnored",
            Definitions("<SceneSet id=\"A\"><Scene name=\"s1\"/><SceneSet id=\"X\"/><scene name=\"s2\"/>"
                        "</SceneSet><Other><Scene name=\"s2\"/></Other>"
                        "<LoadProfile id=\"P\"><SceneSet id=\"A\"/><LoadProfile id=\"Q\"/></LoadProfile>"),
            {"s1"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The profile argument is left at its empty default. The text is parsed all the same, so a later
// Load could use it, and no message of any type is logged.
TEST_F(SceneLoadingSystemTest, AnEmptyProfileToExecuteParsesAndLoadsNothing) {
    LogCapture log;
    SceneLoadingSystem& loader =
        StartLoader(Definitions(SETS_A_AND_B + "<LoadProfile id=\"P\"><SceneSet id=\"A\"/></LoadProfile>"));
    EXPECT_TRUE(Opened().empty());
    ASSERT_NE(loader.FindProfile("P"), nullptr);
    EXPECT_EQ(loader.FindProfile("P")->SetCount(), 1);
    EXPECT_EQ(loader.FindSceneSet("A")->Count(), 2);
    EXPECT_TRUE(log.Entries().empty());
}

// The action runs inside Load, after the requests but before any scene has opened: the counter has
// already risen when Load returns, while the scenes appear only after the next frame. A profile
// with nothing in it still runs its action.
TEST_F(SceneLoadingSystemTest, LoadLaterRunsTheActionOnceEveryRequestIsMade) {
    SceneLoadingSystem& loader = StartLoader(
        Definitions(SETS_A_AND_B +
                    "<LoadProfile id=\"P\"><SceneSet id=\"A\"/></LoadProfile><LoadProfile id=\"Empty\"/>"));
    int actions = 0;
    // A named local because its address is handed over; it has to live until the action has run.
    auto count = [&] { ++actions; };
    loader.Load("Empty", SceneLoadingSystem::ActionAfterLoading::FromCallable(&count));
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(Opened().empty());
    loader.Load("P", SceneLoadingSystem::ActionAfterLoading::FromCallable(&count));
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"s1", "s2"}));
}

// Sets are requested one by one. A is requested, "Gone" fails, and so neither s3 from B nor the
// single scene s4 is reached. Nothing is rolled back, which leaves s1 and s2 to open.
TEST_F(SceneLoadingSystemTest, AnUnknownProfileOrSetIsNamedAndStopsTheLoadWithoutTheAction) {
    LogCapture log;
    SceneLoadingSystem& loader = StartLoader(
        Definitions(SETS_A_AND_B + "<LoadProfile id=\"P\"><SceneSet id=\"A\"/><SceneSet id=\"Gone\"/>"
                                   "<SceneSet id=\"B\"/><Scene name=\"s4\"/></LoadProfile>"));
    int actions = 0;
    auto count = [&] { ++actions; };
    loader.Load("Nope", SceneLoadingSystem::ActionAfterLoading::FromCallable(&count));
    EXPECT_EQ(
        log.Messages(LogType::Error),
        (std::vector<std::string>{"AssertionError", "Can't find load profile \"Nope\"; nothing is loaded."}));
    // The next check compares the whole error list, so the first failure's two entries have to go.
    log.Clear();
    loader.Load("P", SceneLoadingSystem::ActionAfterLoading::FromCallable(&count));
    EXPECT_EQ(
        log.Messages(LogType::Error),
        (std::vector<std::string>{
            "AssertionError", "Can't find scene set \"Gone\" of load profile \"P\"; the load stops here."}));
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"s1", "s2"})); // the requests made before stand
}

// One faulty or absent text with the complete list of errors it must log, the exception message
// (empty for none) and the ids that must still be found afterwards.
struct ParseFault {
    const char* name;
    std::optional<std::string> text; // none: no text asset
    std::vector<std::string> errors;
    std::string exception;
    std::vector<std::string> profilesKept;
    std::vector<std::string> setsKept;

    friend void PrintTo(const ParseFault& c, std::ostream* out) { *out << c.name; }
};

class SceneLoadingFaultTest : public SceneLoadingSystemTest,
                              public ::testing::WithParamInterface<ParseFault> {};

// A parse exception ends the creation step before the profile is run, so those rows expect no
// "Can't find load profile" error. A missing text is only asserted: the step goes on, tries "P"
// and logs a second pair of errors.
TEST_P(SceneLoadingFaultTest, IsReportedAndKeepsWhatWasRead) {
    const ParseFault& fault = GetParam();
    LogCapture log;
    // The configured profile "P" would load s1 if the creation step got that far.
    SceneLoadingSystem& loader = StartLoader(fault.text, "P");
    EXPECT_EQ(log.Messages(LogType::Error), fault.errors);
    EXPECT_EQ(log.Messages(LogType::Exception), fault.exception.empty()
                                                    ? std::vector<std::string>{}
                                                    : std::vector<std::string>{fault.exception});
    for (const std::string& id : fault.profilesKept) {
        EXPECT_NE(loader.FindProfile(id), nullptr) << id;
    }
    for (const std::string& id : fault.setsKept) {
        EXPECT_NE(loader.FindSceneSet(id), nullptr) << id;
    }
    // In the rows with a missing attribute, "Late" is defined after the fault, so finding it would
    // mean that the parser had carried on.
    EXPECT_EQ(loader.FindSceneSet("Late"), nullptr); // nothing after the fault is read
    // Holds even for ProfileSceneSetWithoutId, where P was begun and its first set was valid: a
    // profile that breaks off halfway is not kept.
    EXPECT_EQ(loader.FindProfile("P"), nullptr);
    EXPECT_TRUE(Opened().empty());
}

// Logged as an error next to the exception that gives the cause. "Profiles" is the asset name that
// StartLoader sets.
const std::string HEADER = "Load profiles from text asset \"Profiles\" have problems; the profiles and scene "
                           "sets read so far are kept:";

// The UTF-16 text needs its explicit length of 10 bytes; built from the literal alone, the string
// would end at the first zero byte, after three. That row gets the encoding message and the
// missing element exception as well. In the last three rows the ids listed as kept were complete
// before the fault: A in SceneSetWithoutId, Q in SceneWithoutName.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadingFaultTest,
    ::testing::Values(
        ParseFault{"NoText",
                   std::nullopt,
                   {"AssertionError", "configXml can't be null", "AssertionError",
                    "Can't find load profile \"P\"; nothing is loaded."},
                   "",
                   {},
                   {}},
        ParseFault{"SavedAsUtf16",
                   std::string("\xFF\xFE<\0P\0/\0>\0", 10),
                   {HEADER, "The text is not UTF-8: it is UTF-16 (it starts with a UTF-16 byte order mark)."},
                   "Can't find any node named \"SceneLoadingSystem\".",
                   {},
                   {}},
        ParseFault{"NoSceneLoadingSystemElement",
                   "<Profiles><LoadProfile id=\"P\"/></Profiles>",
                   {HEADER},
                   "Can't find any node named \"SceneLoadingSystem\".",
                   {},
                   {}},
        ParseFault{
            "SceneSetWithoutId",
            Definitions("<SceneSet id=\"A\"><Scene name=\"s1\"/></SceneSet><SceneSet><Scene name=\"s1\"/>"
                        "</SceneSet><SceneSet id=\"Late\"/>"),
            {HEADER},
            "Attribute 'id' can't be found.",
            {},
            {"A"}},
        ParseFault{
            "SceneWithoutName",
            Definitions("<LoadProfile id=\"Q\"/><SceneSet id=\"A\"><Scene name=\"s1\"/><Scene/></SceneSet>"
                        "<SceneSet id=\"Late\"/>"),
            {HEADER},
            "Attribute 'name' can't be found.",
            {"Q"},
            {}},
        ParseFault{"ProfileSceneSetWithoutId",
                   Definitions("<SceneSet id=\"A\"><Scene name=\"s1\"/></SceneSet><LoadProfile id=\"P\">"
                               "<SceneSet id=\"A\"/><SceneSet/></LoadProfile><SceneSet id=\"Late\"/>"),
                   {HEADER},
                   "Attribute 'id' can't be found.",
                   {},
                   {"A"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The shipped load-profile text is embedded at build time and registered by name.
TEST_F(SceneLoadingSystemTest, TheEmbeddedProfilesLoadTheSharedScenesThenTheGame) {
    const std::optional<Engine::TextAsset> shipped = Engine::TextAssets::Find("LoadProfiles");
    ASSERT_TRUE(shipped.has_value());
    LogCapture log;
    // Built by hand because StartLoader would wrap a plain text in an asset named "Profiles", and
    // here the shipped asset itself is wanted.
    StartScene([&](Engine::Scene& scene) {
        auto& loader = scene.CreateObject("Loader").AddComponent<SceneLoadingSystem>();
        loader.configXml = shipped;
        loader.loadProfileToExecute = "Porridge";
    });
    EXPECT_EQ(Opened(), (std::vector<std::string>{"Shared", "Porridge"}));
    // The list would otherwise still hold the first profile's scenes. "Shared" shows up again
    // below, so a second load requests it anew although it has been opened before.
    opened.clear();
    Engine::FindActiveObject("Loader")->GetComponent<SceneLoadingSystem>()->Load("Voter");
    EXPECT_EQ(Opened(), (std::vector<std::string>{"Shared", "Voter"}));
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

} // namespace
