/*
 * Checks how the reader turns text into a tree of nodes, mostly through tables of cases, with
 * separate tests for warnings, printing and very deep nesting. Each test hands a string to Read,
 * gets back an owning pointer to a root that the reader adds itself, and looks at what hangs below
 * it. Shape flattens a subtree into one line and TopLevel joins those lines for the root's
 * children, so a whole tree is compared as a single string. Many expected values record lenient
 * handling of text that is not well-formed XML, so making the reader stricter fails cases here.
 */
#include "CommonCore/Xml/SimpleXmlReader.h"

#include "CommonCore/Xml/XmlError.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Common::Xml::SimpleXmlNode;
using Common::Xml::SimpleXmlReader;

namespace {

// A compact picture of a subtree: name, [attributes as written], 'inner text' when not empty,
// {children}. Lets one line state a whole expected tree.
std::string Shape(const SimpleXmlNode& node) {
    // Names, values and text go in unescaped, so the expected strings contain the raw quotes, tabs
    // and control bytes of the input.
    std::string out = node.tagName;
    if (!node.Attributes().empty()) {
        out += '[';
        for (size_t i = 0; i < node.Attributes().size(); ++i) {
            // Attributes appear in the order the node stores them, which the case for a repeated
            // name depends on.
            out += i ? "," : "";
            out += node.Attributes()[i].first;
            out += '=';
            out += node.Attributes()[i].second;
        }
        out += ']';
    }
    // A node without text and one with empty text come out the same here; tests that care about
    // the difference ask InnerText directly.
    if (node.InnerText() && !node.InnerText()->empty()) {
        out += " '" + *node.InnerText() + "'";
    }
    if (!node.Children().empty()) {
        out += '{';
        for (size_t i = 0; i < node.Children().size(); ++i) {
            // Recurses once per level, which suits the small trees of the tables; the test with
            // 200000 levels walks its chain in a loop instead.
            out += (i ? " " : "") + Shape(*node.Children()[i]);
        }
        out += '}';
    }
    return out;
}

// The root's children only: the root itself is always the same.
std::string TopLevel(const SimpleXmlNode& root) {
    std::string out;
    for (size_t i = 0; i < root.Children().size(); ++i) {
        if (i > 0) {
            out += ' ';
        }
        out += Shape(*root.Children()[i]);
    }
    return out;
}

// The name becomes part of the test's name, so googletest needs it to be unique within the table
// and usable as an identifier. The other two are std::string because one case carries a NUL byte,
// where a C string would end.
struct TreeCase {
    const char* name;
    std::string xml;
    std::string expected;

    // Found by googletest through the argument's type when it describes a case. PrintToString
    // quotes and escapes, which keeps tabs, line ends and the NUL byte visible.
    friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << testing::PrintToString(c.xml); }
};

class ReadTree : public testing::TestWithParam<TreeCase> {};

TEST_P(ReadTree, BuildsTheExpectedTree) {
    LogCapture log;
    auto root = SimpleXmlReader::Read(GetParam().xml);
    EXPECT_EQ(TopLevel(*root), GetParam().expected);
    // Odd input in this table is accepted silently; input that leads to a warning has tests of its
    // own below.
    EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty());
}

// Text belongs to the tag right before it, even a self-closing one: in "<A>one<B/>two</A>" the
// second run goes to B. After a closing tag or a comment it belongs to no node. A tag ends at the
// first '>', quoted or not: <A v="a>b"/><C/> gives a tag A whose value never closes, so the
// attribute is dropped; the tag no longer ends in "/>", so A stays open, takes b"/> as its text
// and C as its child. The NUL case passes the length 9 because the literal would otherwise be cut
// at the NUL.
INSTANTIATE_TEST_SUITE_P(
    SimpleXmlReader, ReadTree,
    testing::Values(TreeCase{"SelfClosingIsNotEntered", R"(<Root><Entry key="a" value=" 1 "/><Next/></Root>)",
                             "Root{Entry[key=a,value= 1 ] Next}"},
                    TreeCase{"CommentHidesElement",
                             R"(<Root><!-- <Entry key="x" value="y"/> --><Entry key="a" value="b"/></Root>)",
                             "Root{Entry[key=a,value=b]}"},
                    TreeCase{"ShortestComment", "<!-->x<A/>", "A"},
                    TreeCase{"GreaterThanInsideComment", "<!-- a > b -- c --><A/>", "A"},
                    TreeCase{"FirstRunOfTextOnly", "<A>one<B/>two</A>", "A 'one'{B 'two'}"},
                    TreeCase{"TextAfterClosingTagIsLost", "<A><B></B>lost</A>", "A{B}"},
                    TreeCase{"TextAfterCommentIsLost", "<A><!--c-->lost</A>", "A"},
                    TreeCase{"TextIsTrimmed", "<A>\n\t two words \r\n</A>", "A 'two words'"},
                    TreeCase{"TextWithoutFollowingTagIsEmpty", "<A>dangling", "A"},
                    TreeCase{"DeclarationIsChildlessNode", R"(<?xml version="1.0"?><Top><Inner/></Top>)",
                             "?xml[version=1.0] Top{Inner}"},
                    TreeCase{"BangFormIsChildless", "<!DOCTYPE note><A/>", "!DOCTYPE A"},
                    TreeCase{"QuestionFormWithoutSpace", "<?pi?><A/>", "?pi? A"},
                    TreeCase{"CdataIsAnOrdinaryBangNode", "<A><![CDATA[x<y]]></A>", "A{![CDATA[x<y]]}"},
                    TreeCase{"ClosingNamesAreNotCompared", "<A><B></X><C/></A>", "A{B C}"},
                    TreeCase{"SeveralTopLevelElementsAndStrayText", "text<A/>more<B/>", "A 'more' B"},
                    TreeCase{"ReferencesAreNotDecoded", R"(<A t="&amp;">&lt;</A>)", "A[t=&amp;] '&lt;'"},
                    TreeCase{"OnlySpaceSeparatesName", "<A\tx=\"1\"/>", "A\tx=\"1\""},
                    TreeCase{"GreaterThanEndsTagEvenInsideQuotes", R"(<A v="a>b"/><C/>)", "A 'b\"/>'{C}"},
                    TreeCase{"UnfinishedTagEndsScan", "<A><B", "A"},
                    TreeCase{"UnfinishedCommentEndsScan", "<A><!-- open <B/>", "A"},
                    TreeCase{"NoTagAtAll", "just text", ""}, TreeCase{"EmptyText", "", ""},
                    TreeCase{"EmbeddedNulByte", std::string("<A>\0x<B/>", 9), std::string("A '\0x'{B}", 9)}),
    [](const testing::TestParamInfo<TreeCase>& test) { return std::string(test.param.name); });

// Tags, texts between tags and closing tags of every length around the sixteen-byte stretches the scan
// reads at once, in a text long enough for its fast paths: the same tree whatever falls where.
TEST(SimpleXmlReader, TagsAndTextsReadAlikeWhereverTheyFallInTheScan) {
    const std::string blanks = " \t\n\r\v\f";
    // Keeps the closing tags at the end of the document well away from the end of the text.
    const std::string padding(80, ' ');
    // A step of 3 shares no factor with 16, so the 24 lengths from 1 to 70 still reach every
    // remainder modulo 16; the gaps below take all 71 lengths.
    for (size_t nameLength = 1; nameLength <= 70; nameLength += 3) {
        const std::string name(nameLength, 'N');
        for (size_t gapLength = 0; gapLength <= 70; ++gapLength) {
            std::string gap;
            for (size_t i = 0; i < gapLength; ++i) {
                gap += blanks[i % blanks.size()];
            }
            // The byte \x01 is below the space character but is not a blank, so trimming must stop
            // at it: only the gap around "t\x01" may go. The later gaps follow a closing tag,
            // where text is lost, or C and D, where it trims to nothing.
            const std::string xml = "<R><" + name + " k=\"v\">" + gap + "t\x01" + gap + "</" + name + ">" +
                                    gap + "<C/>" + gap + "<D>" + gap + "</D></R>" + padding;
            SCOPED_TRACE(testing::Message() << "name " << nameLength << ", gap " << gapLength);
            auto root = SimpleXmlReader::Read(xml);
            EXPECT_EQ(TopLevel(*root), "R{" + name + "[k=v] 't\x01' C D}");
        }
    }
}

TEST(SimpleXmlReader, RootIsMadeByTheReaderAndChildrenPointBackToTheirParents) {
    auto root = SimpleXmlReader::Read("<A><B/></A>");
    EXPECT_EQ(root->tagName, "NONE");
    EXPECT_EQ(root->parentNode, nullptr);
    // The root has no text at all, while B below has text that is present but empty.
    EXPECT_FALSE(root->InnerText().has_value());
    EXPECT_TRUE(root->Attributes().empty());

    const SimpleXmlNode& a = *root->Children().at(0);
    const SimpleXmlNode& b = *a.Children().at(0);
    // The back pointers are plain pointers to the very nodes in the tree, so they are valid only
    // while the root is alive.
    EXPECT_EQ(a.parentNode, root.get());
    EXPECT_EQ(b.parentNode, &a);
    EXPECT_EQ(b.InnerText(), "");
}

TEST(SimpleXmlReader, MissingTextReadsAsEmpty) {
    // The cast gives the null the type of a C string, which makes this a call with no text, as
    // opposed to the empty string in the table above.
    auto root = SimpleXmlReader::Read(static_cast<const char*>(nullptr));
    EXPECT_EQ(root->tagName, "NONE");
    EXPECT_TRUE(root->Children().empty());
}

struct AttributeCase {
    const char* name;
    const char* xml;
    std::string expected; // the attributes of the single element as Shape prints them

    friend void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.xml; }
};

class ReadAttributes : public testing::TestWithParam<AttributeCase> {};

// Each case is read as it is and with text after it: a tag near the end of the text and one followed by
// more are read by different paths, which must agree.
TEST_P(ReadAttributes, KeepsOnlyDoubleQuotedValuesAfterEquals) {
    for (const std::string& xml : {std::string(GetParam().xml), GetParam().xml + std::string(80, ' ')}) {
        auto root = SimpleXmlReader::Read(xml);
        // Has to stop the test on failure, since the next line indexes the first child. The 80
        // spaces of the second variant become the element's text and trim to nothing, so both
        // variants share one expected string.
        ASSERT_EQ(root->Children().size(), 1u) << xml;
        EXPECT_EQ(Shape(*root->Children()[0]), GetParam().expected) << xml;
    }
}

// The cases fit one rule: an attribute is marked by an equals sign directly followed by a double
// quote, its name reaches back to the nearest space, and its value runs to the next double quote.
// In <A x="1 2"y="3"/> the nearest space before the second equals sign lies inside the first
// value, so the second name is 2"y. With no space between the attributes, as in x="1"y="2", the
// second name reaches back over the whole first attribute.
INSTANTIATE_TEST_SUITE_P(
    SimpleXmlReader, ReadAttributes,
    testing::Values(
        AttributeCase{"SingleQuotesHideAttribute", "<A key='v'/>", "A"},
        AttributeCase{"UnquotedValueHidesAttribute", "<A x=1/>", "A"},
        AttributeCase{"SpaceAfterEqualsHidesAttribute", R"(<A x= "1"/>)", "A"},
        AttributeCase{"SpaceBeforeEqualsGivesEmptyName", R"(<A x ="1"/>)", "A[=1]"},
        AttributeCase{"RepeatedNameReplacesInPlace", R"(<A x="1" y="2" x="3"/>)", "A[x=3,y=2]"},
        AttributeCase{"UnseparatedAttributesRunTogether", R"(<A x="1"y="2"/>)", R"(A[x=1,x="1"y=2])"},
        AttributeCase{"ValueKeepsSpacesAsWritten", R"(<A x=" a b "/>)", "A[x= a b ]"},
        AttributeCase{"EmptyValue", R"(<A x=""/>)", "A[x=]"},
        AttributeCase{"UnclosedValueIsDropped", R"(<A x="1" y="open/>)", "A[x=1]"},
        AttributeCase{"NameWithoutSpaceBeforeIsDropped", R"(<A="1"/>)", "A=\"1\""},
        AttributeCase{"TagLongerThanSixtyFourBytes",
                      R"(<A first="a value with spaces, long enough to run on" x="1"y="2" last="z"/>)",
                      R"(A[first=a value with spaces, long enough to run on,x=1,x="1"y=2,last=z])"},
        AttributeCase{"NameAfterSpaceInsideEarlierValue", R"(<A x="1 2"y="3"/>)", "A[x=1 2,2\"y=3]"}),
    [](const testing::TestParamInfo<AttributeCase>& test) { return std::string(test.param.name); });

TEST(SimpleXmlReader, StrayClosingTagAtTopLevelIsSkippedWithWarning) {
    LogCapture log;
    auto root = SimpleXmlReader::Read("<A/></A><B>\n<C/></B>\n</D><E/>");
    EXPECT_EQ(TopLevel(*root), "A B{C} E");
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"Xml line 1: closing tag \"</A>\" has no open element; ignored",
                                        "Xml line 3: closing tag \"</D>\" has no open element; ignored"}));
}

TEST(SimpleXmlReader, EmptyTagIsSkippedWithWarning) {
    LogCapture log;
    // An empty tag makes no node but does end the text before it: A keeps "t", "lost" goes
    // nowhere, and B is still a child of A.
    auto root = SimpleXmlReader::Read("<A>t<>lost<B/></A>\n\n<><C/>");
    EXPECT_EQ(TopLevel(*root), "A 't'{B} C");
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"Xml line 1: empty tag \"<>\" ignored",
                                        "Xml line 3: empty tag \"<>\" ignored"}));
}

TEST(SimpleXmlReader, PrintXmlWritesOneLinePerElementDepthFirst) {
    auto root = SimpleXmlReader::Read(R"(<A x="1"><B/></A>)");
    {
        LogCapture log;
        // Prints the children of the node it is given and not the node itself, with one slash more
        // than the level passed in for the first generation. Inner text is left out, and each line
        // ends in a space.
        SimpleXmlReader::PrintXML(*root, 0);
        EXPECT_EQ(log.Messages(Engine::LogType::Information),
                  (std::vector<std::string>{"/ A [x: 1] ", "// B "}));
        // Counts entries of every kind, so nothing may be logged besides the two lines.
        EXPECT_EQ(log.Entries().size(), 2u);
    }

    root = SimpleXmlReader::Read(R"(<A>text<B y=" 2 " z="3"><C/></B></A><D/>)");
    LogCapture log;
    SimpleXmlReader::PrintXML(*root, 0);
    EXPECT_EQ(log.Messages(Engine::LogType::Information),
              (std::vector<std::string>{"/ A ", "// B [y:  2 ] [z: 3] ", "/// C ", "/ D "}));

    log.Clear();
    // Starting from A at level 2, its child B gets three slashes and C four.
    SimpleXmlReader::PrintXML(*root->Children()[0], 2);
    EXPECT_EQ(log.Messages(Engine::LogType::Information),
              (std::vector<std::string>{"/// B [y:  2 ] [z: 3] ", "//// C "}));
}

TEST(SimpleXmlReader, DeepNestingDoesNotExhaustTheStack) {
    constexpr size_t depth = 200000;
    std::string xml;
    for (size_t i = 0; i < depth; ++i) {
        // The tags are never closed; elements still open at the end of the text stay in the tree.
        xml += "<a>";
    }
    auto root = SimpleXmlReader::Read(xml);

    size_t levels = 0;
    // The root is the starting point and is not counted, so the levels equal the number of tags.
    for (const SimpleXmlNode* node = root.get(); !node->Children().empty();
         node = node->Children()[0].get()) {
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    // The search walks the whole chain of first children before giving up.
    EXPECT_THROW(root->FindFirstNodeInChildren("b"), Common::Xml::XmlError);
    root.reset(); // frees 200000 levels
}

} // namespace
