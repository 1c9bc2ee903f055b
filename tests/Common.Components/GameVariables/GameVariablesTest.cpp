/*
 * Checks how game variables are read from XML text: which entries count, which override set is
 * laid over the defaults, how values convert, and what faults log or raise. Typically a test
 * writes the file, starts the scene and compares lookups and captured log messages with what it
 * expects. Faults met while the scene starts end up in the log instead of reaching the test as
 * exceptions, so a capture meant to see them has to exist before the start. Two parameterised
 * suites run one body each over a table of texts, while the other tests handle a single situation.
 */
#include "GameVariablesFixture.h"

#include "Common.Components/GameVariables/SettableOverrideResolver.h"
#include "CommonCore/ArgumentError.h"
#include "CommonCore/FrameworkError.h"
#include "CommonCore/InvalidDataError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::LogType;

// Defaults a = 1 and b = 2; set x overrides b with 3; set "" overrides a with 9.
std::string Overridden(const std::string& useOverride, const std::string& extraSets = "") {
    // With "x" the result is a = 1, b = 3; with an empty choice it is a = 9, b = 2. The extra sets
    // go last, so a test can add a second set whose id is already taken.
    return "<GameVariables useOverride=\"" + useOverride +
           "\">"
           "<Entry key=\"a\" value=\"1\"/><Entry key=\"b\" value=\"2\"/>"
           "<Override id=\"x\"><Entry key=\"b\" value=\"3\"/></Override>"
           "<Override id=\"\"><Entry key=\"a\" value=\"9\"/></Override>" +
           extraSets + "</GameVariables>";
}

struct OverrideCase {
    const char* name;
    std::string text;
    std::optional<std::string> resolverAnswer; // none: no resolver
    // Kept apart from the answer because a resolver can be present and still answer nothing, which
    // must give the same result as having no resolver.
    bool withResolver;
    std::string a;
    std::string b;
    // Expected error messages without the leading line that names the file; empty means that
    // nothing at all may be logged as an error.
    std::vector<std::string> errors;

    // GoogleTest finds this by argument-dependent lookup and prints the short name for a failing
    // case instead of the raw bytes of the struct.
    friend void PrintTo(const OverrideCase& c, std::ostream* out) { *out << c.name; }
};

class GameVariablesOverrideTest : public GameVariablesFixture,
                                  public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(GameVariablesOverrideTest, AppliesTheChosenSetOverTheDefaults) {
    const OverrideCase& c = GetParam();
    LogCapture log;
    WriteFile(c.text);
    Common::SettableOverrideResolver resolver;
    resolver.SetOverrideId(c.resolverAnswer);
    StartVariables(c.withResolver ? &resolver : nullptr);
    EXPECT_EQ(variables->Get("a"), c.a);
    EXPECT_EQ(variables->Get("b"), c.b);
    std::vector<std::string> errors = log.Messages(LogType::Error);
    // The first line is dropped only when the case expects errors. If it expects none, an unwanted
    // line stays in the list and fails the comparison below. The second check avoids erasing from
    // an empty list when expected errors never came.
    if (!c.errors.empty() && !errors.empty()) {
        errors.erase(errors.begin()); // the line naming the file
    }
    EXPECT_EQ(errors, c.errors);
}

// An unknown id is an error, but an empty id without a matching set is not. Sets sharing an id are
// not merged: the later "x" holds only a = 5, so b falls back to its default 2 instead of the
// earlier set's 3. A resolver's answer replaces the attribute entirely, which is why "nope" goes
// unreported once the resolver says "x". The closing lambda turns each name into a test name
// suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameVariablesOverrideTest,
    ::testing::Values(
        OverrideCase{"NamedSet", Overridden("x"), std::nullopt, false, "1", "3", {}},
        OverrideCase{"EmptyIdAppliesTheSetWithAnEmptyId", Overridden(""), std::nullopt, false, "9", "2", {}},
        OverrideCase{"EmptyIdWithoutSuchSetReportsNothing",
                     "<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"1\"/>"
                     "<Entry key=\"b\" value=\"2\"/></GameVariables>",
                     std::nullopt,
                     false,
                     "1",
                     "2",
                     {}},
        OverrideCase{"UnknownSetKeepsTheDefaults",
                     Overridden("nope"),
                     std::nullopt,
                     false,
                     "1",
                     "2",
                     {"Can't find node for override nope"}},
        OverrideCase{"LaterOfTwoSetsWithTheSameId",
                     Overridden("x", "<Override id=\"x\"><Entry key=\"a\" value=\"5\"/></Override>"),
                     std::nullopt,
                     false,
                     "5",
                     "2",
                     {}},
        OverrideCase{"ResolverChoosesInPlaceOfTheText", Overridden("nope"), "x", true, "1", "3", {}},
        OverrideCase{
            "ResolverWithoutAnswerLeavesItToTheText", Overridden("x"), std::nullopt, true, "1", "3", {}},
        OverrideCase{"ResolverMakesTheAttributeOptional",
                     "<GameVariables><Entry key=\"a\" value=\"1\"/><Entry key=\"b\" value=\"2\"/>"
                     "<Override id=\"x\"><Entry key=\"b\" value=\"3\"/></Override></GameVariables>",
                     "x",
                     true,
                     "1",
                     "3",
                     {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Only one of the four entries may count. The one in the comment, the one nested in Group and the
// one spelled in lower case are all passed over, which the count of 1 proves without asking for
// their keys. The spaces around " a " and "  spaced  " must be gone from both key and value.
TEST_F(GameVariablesFixture, ReadsOnlyDirectEntriesAndTrimsKeysAndValues) {
    WriteFile("<?xml version=\"1.0\"?>\n<!-- <Entry key=\"c\" value=\"0\"/> -->\n"
              "<GameVariables useOverride=\"\">\n"
              "  <Entry key=\" a \" value=\"  spaced  \"/>\n"
              "  <Group><Entry key=\"hidden\" value=\"1\"/></Group>\n"
              "  <entry key=\"lowercase\" value=\"1\"/>\n"
              "</GameVariables>");
    StartVariables();
    EXPECT_EQ(variables->Get("a"), "spaced");
    EXPECT_EQ(variables->DefaultVariables().Count(), 1);
}

// The two results are independent, since many texts are valid as a float but not as an integer:
// "7.5" gives no integer and 7.5 as a float.
struct Conversion {
    std::string value;
    std::optional<int32_t> asInt; // none: a format error
    std::optional<float> asFloat; // none: a format error
};

TEST_F(GameVariablesFixture, ConvertsNumbersWithoutRegardToCulture) {
    // Integers take a sign and digits within 32 bits, so 2147483647 passes and 2147483648 does
    // not. For floats a comma is skipped as a group separator wherever it falls between whole
    // digits, so "1,5" is 15 and not 1.5, but a leading comma or one after the point is refused.
    // Too large a result is an error, even when a negative exponent shrinks a long digit string: 1
    // with 400 zeros and e-10 is still 1e390. Too small a result becomes zero. The lowest integer
    // is written as a subtraction because 2147483648 does not fit an int literal.
    const std::vector<Conversion> cases = {
        {"-7", -7, -7.0f},
        {"+7", 7, 7.0f},
        {"0", 0, 0.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"-2147483648", -2147483647 - 1, -2147483648.0f},
        {"2147483648", std::nullopt, 2147483648.0f},
        {"1,5", std::nullopt, 15.0f},
        {"1,000.25", std::nullopt, 1000.25f},
        {"-2.5e1", std::nullopt, -25.0f},
        {".5", std::nullopt, 0.5f},
        {"5.", std::nullopt, 5.0f},
        {"1E-2", std::nullopt, 0.01f},
        {"7.5", std::nullopt, 7.5f},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {",5", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"e5", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"1e-400", std::nullopt, 0.0f},
        {"-1e-400", std::nullopt, -0.0f},
        {"1" + std::string(400, '0') + "e-10", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1.5,0", std::nullopt, std::nullopt},
    };
    std::string text = "<GameVariables useOverride=\"\">";
    // All values go into one file under the keys k0, k1 and so on, so the text is loaded once and
    // the loop below finds each case again by its index. Values are pasted in unescaped, so a new
    // case must not contain a double quote or markup characters.
    for (size_t i = 0; i < cases.size(); ++i) {
        text += "<Entry key=\"k" + std::to_string(i) + "\" value=\"" + cases[i].value + "\"/>";
    }
    WriteFile(text + "</GameVariables>");
    StartVariables();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Conversion& c = cases[i];
        const std::string key = "k" + std::to_string(i);
        // Adds the text under test to any failure message in this pass, since the generated key
        // alone says little.
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        if (c.asInt) {
            EXPECT_EQ(variables->GetInt(key), *c.asInt);
        } else {
            EXPECT_THROW(variables->GetInt(key), Common::InvalidDataError);
        }
        if (c.asFloat) {
            // Allows a few units of rounding difference. Negative and positive zero compare equal
            // here, so the "-1e-400" case does not check the sign.
            EXPECT_FLOAT_EQ(variables->GetFloat(key), *c.asFloat);
        } else {
            EXPECT_THROW(variables->GetFloat(key), Common::InvalidDataError);
        }
    }
}

TEST_F(GameVariablesFixture, AFormatErrorNamesTheKeyTheValueAndTheFile) {
    WriteFile("<GameVariables useOverride=\"\"><Entry key=\"speed\" value=\"fast\"/></GameVariables>");
    StartVariables();
    try {
        variables->GetInt("speed");
        // Reached only if the call above returned normally; without it, a missing exception would
        // let the test pass.
        FAIL() << "a malformed number must fail";
    } catch (const Common::InvalidDataError& e) {
        EXPECT_STREQ(e.what(), ("Game variable \"speed\" of file \"" + FilePath() +
                                "\" is not a 32-bit integer: \"fast\".")
                                   .c_str());
    }
}

// A value other than the two exact words is not raised as an error, unlike a malformed number:
// "TRUE" yields false and logs one message. The log is checked as empty first, so that message can
// only come from the third lookup.
TEST_F(GameVariablesFixture, BooleansAreExactlyTrueOrFalse) {
    LogCapture log;
    WriteFile("<GameVariables useOverride=\"\"><Entry key=\"yes\" value=\"true\"/><Entry key=\"no\" "
              "value=\"false\"/>"
              "<Entry key=\"shouted\" value=\"TRUE\"/></GameVariables>");
    StartVariables();
    EXPECT_TRUE(variables->GetBool("yes"));
    EXPECT_FALSE(variables->GetBool("no"));
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    EXPECT_FALSE(variables->GetBool("shouted"));
    EXPECT_EQ(log.Messages(LogType::Error), (std::vector<std::string>{"Can't resolve boolean value: TRUE"}));
}

// The failure shows up twice: the bare key is logged as an error, then an ArgumentError carries
// the full sentence with the file's path. The start itself must log no error, because the list
// compared at the end holds only the key.
TEST_F(GameVariablesFixture, AnUndefinedKeyIsLoggedThenRaisedWithTheFile) {
    LogCapture log;
    WriteFile("<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"1\"/></GameVariables>");
    StartVariables();
    try {
        variables->Get("missing");
        FAIL() << "an undefined key must fail";
    } catch (const Common::ArgumentError& e) {
        EXPECT_STREQ(e.what(),
                     ("Game variable \"missing\" is not defined in file \"" + FilePath() + "\".").c_str());
    }
    EXPECT_EQ(log.Messages(LogType::Error), (std::vector<std::string>{"missing"}));
}

// Each kind of fault in the text: what is logged after the line naming the file, what is raised, and
// which variables were read before it.
struct Fault {
    const char* name;
    std::optional<std::string> text; // none: no file
    std::vector<std::string> errors;
    std::string exception; // empty: nothing raised; "<path>" stands for the file's path
    // The complete set of defaults expected after the fault; the test compares the count as well
    // as the values, so an extra variable fails too.
    std::map<std::string, std::string> kept;

    // Prints the name only, because some texts hold zero bytes or invalid UTF-8.
    friend void PrintTo(const Fault& c, std::ostream* out) { *out << c.name; }
};

class GameVariablesFaultTest : public GameVariablesFixture, public ::testing::WithParamInterface<Fault> {};

TEST_P(GameVariablesFaultTest, IsReportedWithTheFileAndKeepsWhatWasRead) {
    const Fault& fault = GetParam();
    LogCapture log;
    // Skipping the write leaves the folder without the file, which is the missing file case.
    if (fault.text) {
        WriteFile(*fault.text);
    }
    StartVariables();

    std::vector<std::string> errors = log.Messages(LogType::Error);
    // Must stop the test here when nothing was logged, since front() and erase() below need at
    // least one element.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Game variables from file \"" + FilePath() +
                                  "\" have problems; the variables read so far are kept:");
    errors.erase(errors.begin());
    EXPECT_EQ(errors, fault.errors);

    // Holds no message or exactly one, so a second exception during the start would also fail the
    // comparison.
    std::vector<std::string> expectedExceptions;
    if (!fault.exception.empty()) {
        std::string message = fault.exception;
        if (auto at = message.find("<path>"); at != std::string::npos) {
            // The 6 is the length of "<path>". The real path depends on the process and the test
            // name, so it can't be written in the table and is filled in here.
            message.replace(at, 6, FilePath());
        }
        expectedExceptions.push_back(message);
    }
    EXPECT_EQ(log.Messages(LogType::Exception), expectedExceptions);

    // An equal count plus a match for every expected key means that the two sets are the same.
    EXPECT_EQ(variables->DefaultVariables().Count(), static_cast<int32_t>(fault.kept.size()));
    for (const auto& [key, value] : fault.kept) {
        EXPECT_EQ(variables->DefaultVariables().Get(key), value) << key;
    }
    // The scene went on: the query component after the holder was still created.
    EXPECT_TRUE(Common::GameVariablesQuery::GET_STRING_GAME_VARIABLE.HasProvider());
}

// An exception ends the reading, so entries after the faulty one are lost: with b lacking its
// value, a is kept and c is not. A missing useOverride is noticed before any entry is taken, hence
// nothing is kept there. Faults that are only logged let reading go on: the second of two equal
// keys wins, an override of an undefined key still adds it, and a value that is not UTF-8 is kept
// byte for byte. The UTF-16 text passes a length because a plain literal would end at its first
// zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameVariablesFaultTest,
    ::testing::Values(
        Fault{"MissingFile", std::nullopt, {}, "Could not find file '<path>'.", {}},
        Fault{"NoGameVariablesElement",
              "<Variables useOverride=\"\"/>",
              {},
              "Can't find any node named \"GameVariables\".",
              {}},
        Fault{"SavedAsUtf16",
              std::string("\xFF\xFE<\0G\0a\0m\0e\0V\0a\0r\0s\0/\0>\0", 22),
              {"The text is not UTF-8: it is UTF-16 (it starts with a UTF-16 byte order mark)."},
              "Can't find any node named \"GameVariables\".",
              {}},
        Fault{"Latin1Value",
              "<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"caf\xE9\"/></GameVariables>",
              {"The text is not UTF-8."},
              {},
              {{"a", "caf\xE9"}}},
        Fault{"UnfinishedText",
              "<GameVariables useOverride=\"\"",
              {},
              "Can't find any node named \"GameVariables\".",
              {}},
        Fault{"NoUseOverrideAndNoResolver",
              "<GameVariables><Entry key=\"a\" value=\"1\"/></GameVariables>",
              {},
              "Attribute 'useOverride' can't be found.",
              {}},
        Fault{"EntryWithoutValue",
              "<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"1\"/><Entry key=\"b\"/>"
              "<Entry key=\"c\" value=\"3\"/></GameVariables>",
              {},
              "Attribute 'value' can't be found.",
              {{"a", "1"}}},
        Fault{"SingleQuotedAttributes",
              "<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"1\"/><Entry key='b' value='2'/>"
              "</GameVariables>",
              {},
              "Attribute 'key' can't be found.",
              {{"a", "1"}}},
        Fault{"OverrideWithoutId",
              "<GameVariables useOverride=\"x\"><Entry key=\"a\" value=\"1\"/><Override>"
              "<Entry key=\"a\" value=\"2\"/></Override></GameVariables>",
              {},
              "Attribute 'id' can't be found.",
              {{"a", "1"}}},
        Fault{"DuplicateKey",
              "<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"1\"/><Entry key=\"a\" value=\"2\"/>"
              "</GameVariables>",
              {"Duplicate entry: a"},
              "",
              {{"a", "2"}}},
        Fault{"UnknownOverride",
              "<GameVariables useOverride=\"nope\"><Entry key=\"a\" value=\"1\"/></GameVariables>",
              {"Can't find node for override nope"},
              "",
              {{"a", "1"}}},
        Fault{"OverrideOfAnUndefinedKey",
              "<GameVariables useOverride=\"x\"><Entry key=\"a\" value=\"1\"/><Override id=\"x\">"
              "<Entry key=\"z\" value=\"9\"/></Override></GameVariables>",
              {"z", "AssertionError"},
              "",
              {{"a", "1"}, {"z", "9"}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameVariablesFixture, TheEmbeddedTextIsReadWhenChosen) {
    // Being static, the text can be used in the lambda below without a capture.
    static constexpr std::string_view TEXT =
        "<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"embedded\"/></GameVariables>";
    // No file is written, so the value can only come from the embedded text. The hook switches the
    // source before the component is created.
    StartVariables(nullptr, {}, [](Common::GameVariables& v) {
        v.useStreamingSource = false;
        v.nonStreamingSource = Engine::TextAsset{"Variables", TEXT};
    });
    EXPECT_EQ(variables->Get("a"), "embedded");
    EXPECT_EQ(variables->SourceName(), "text asset \"Variables\"");
}

// The hook leaves two faults, an empty path and an embedded source with no asset. Two assertion
// errors are expected along with one exception for the asset, and the start must still return to
// the test.
TEST_F(GameVariablesFixture, SetUpFaultsAreAssertedAtCreation) {
    LogCapture log;
    StartVariables(nullptr, {}, [](Common::GameVariables& v) {
        v.gameVarXmlPath.clear();
        v.useStreamingSource = false; // and no text asset
    });
    EXPECT_EQ(log.Count(LogType::Error, "AssertionError"), 2);
    EXPECT_EQ(log.Messages(LogType::Exception),
              (std::vector<std::string>{"nonStreamingSource can't be null"}));
}

TEST_F(GameVariablesFixture, ALookupBeforeCreationReadsTheText) {
    WriteFile("<GameVariables useOverride=\"\"><Entry key=\"a\" value=\"1\"/></GameVariables>");
    // Starts the scene directly because StartVariables looks up an active object, and this one is
    // inactive. The object is therefore reached by its index.
    StartScene([](Engine::Scene& scene) {
        Engine::SceneObject& object = scene.CreateObject("Inactive");
        object.SetActive(false); // its components are not created until it is first active
        object.AddComponent<Common::GameVariables>().gameVarXmlPath = "GameVariables.xml";
    });
    Engine::Scene& scene = RuntimeRef().GetScene(0);
    auto* holder = scene.GetObject(0).GetComponent<Common::GameVariables>();
    // The component has not been created yet, so this lookup has to load the text by itself.
    EXPECT_EQ(holder->Get("a"), "1");
    // Creation finds the variables read and does not read them again.
    LogCapture log;
    // Emptying the file makes a second read detectable: it would find no GameVariables element and
    // report that, and the log would no longer be empty.
    WriteFile("");
    scene.GetObject(0).SetActive(true);
    EXPECT_EQ(holder->Get("a"), "1");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameVariablesFixture, TheShippedFileReadsCleanlyWithEachOverride) {
    // An absolute path from the build: the test does not depend on the folder it runs in.
    const std::filesystem::path shipped = LUGAW_SOURCE_DATA_DIR;
    // Replaces the temporary folder for this test. Teardown restores the previous setting and
    // deletes only the temporary folder, so the shipped data is left alone.
    Engine::DataFolders::SetReadOnly(shipped);
    struct Case {
        std::optional<std::string> overrideId; // none: the file's own choice
        bool showWebsiteButton;
        bool showFrameRate;
    };
    // Each row states both flags, so an override that changes more than it should is noticed:
    // "Kiosk" turns only the website button off, and "Debug" turns only the frame rate on.
    const std::vector<Case> cases = {
        {std::nullopt, true, false}, {"Kiosk", false, false}, {"Debug", true, true}};
    // Sized once before the scene starts, because the components keep pointers to the elements and
    // growing the vector would invalidate them.
    std::vector<Common::SettableOverrideResolver> resolvers(cases.size());
    LogCapture log;
    StartScene([&](Engine::Scene& scene) {
        for (size_t i = 0; i < cases.size(); ++i) {
            resolvers[i].SetOverrideId(cases[i].overrideId);
            // The objects share one name, so the checks below find them by index, in the order
            // they are created here.
            auto& holder = scene.CreateObject("Variables").AddComponent<Common::GameVariables>();
            holder.gameVarXmlPath = "GameVariables.xml";
            holder.overrideResolver = &resolvers[i];
        }
    });
    Engine::Scene& scene = RuntimeRef().GetScene(0);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].overrideId.value_or("(the file's choice)"));
        auto* holder = scene.GetObject(i).GetComponent<Common::GameVariables>();
        EXPECT_EQ(holder->GetBool("ShowWebsiteButton"), cases[i].showWebsiteButton);
        EXPECT_EQ(holder->GetBool("ShowFrameRate"), cases[i].showFrameRate);
    }
    // Covers every log type, so even a warning from one of the three reads would fail the test.
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
