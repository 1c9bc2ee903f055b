#include "CommonCore/Xml/SimpleXmlNode.h"

#include "CommonCore/CantBeNullException.h"
#include "CommonCore/Xml/SimpleXmlReader.h"
#include "CommonCore/Xml/XmlError.h"

#include <gtest/gtest.h>

using Common::Xml::SimpleXmlNode;
using Common::Xml::SimpleXmlReader;
using Common::Xml::XmlError;

namespace {

// Expects fn to throw an XmlError (a framework error) with exactly this message.
template <typename Fn> void ExpectXmlError(Fn fn, const std::string& message) {
    try {
        fn();
        // Reached only if fn returns normally; without it a missing exception would pass
        // unnoticed. Exceptions of other types leave the helper and fail the test.
        ADD_FAILURE() << "expected XmlError: " << message;
    } catch (const XmlError& error) {
        EXPECT_EQ(std::string(error.what()), message);
        EXPECT_NE(dynamic_cast<const Common::FrameworkError*>(&error), nullptr);
    }
}

TEST(SimpleXmlNode, GetAttributeTrimsWhiteSpaceOfTheStoredValue) {
    auto root = SimpleXmlReader::Read("<A a=\" 1 \" b=\"\t\r\nx y\n\" c=\"   \" d=\"\"/>");
    // The reference borrows from the tree that root owns, so root has to stay alive while it is
    // used.
    const SimpleXmlNode& a = *root->Children().at(0);
    EXPECT_EQ(a.GetAttribute("a"), "1");
    EXPECT_EQ(a.GetAttribute("b"), "x y");
    EXPECT_EQ(a.GetAttribute("c"), "");
    EXPECT_EQ(a.GetAttribute("d"), "");
    EXPECT_EQ(a.Attributes()[0].second, " 1 ") << "stored as written";
}

TEST(SimpleXmlNode, GetAttributeOfMissingNameThrows) {
    // The reader drops the single-quoted key altogether, and Name is stored with its capital, so
    // the lookup of "name" shows that case matters.
    auto root = SimpleXmlReader::Read("<A key='v' Name=\"n\"/>");
    const SimpleXmlNode& a = *root->Children().at(0);
    ExpectXmlError([&] { (void)a.GetAttribute("key"); }, "Attribute 'key' can't be found.");
    ExpectXmlError([&] { (void)a.GetAttribute("name"); }, "Attribute 'name' can't be found.");
}

TEST(SimpleXmlNode, AddAttributeReplacesInPlaceAndKeepsFirstInsertionOrder) {
    SimpleXmlNode node;
    node.AddAttribute("b", "1");
    node.AddAttribute("a", "2");
    // "b" is already at index 0, so only its value changes: the list goes from b=1, a=2 to b=3,
    // a=2.
    node.AddAttribute("b", "3");
    ASSERT_EQ(node.Attributes().size(), 2u);
    EXPECT_EQ(node.Attributes()[0], (SimpleXmlNode::Attribute{"b", "3"}));
    EXPECT_EQ(node.Attributes()[1], (SimpleXmlNode::Attribute{"a", "2"}));
}

TEST(SimpleXmlNode, AddChildAppendsInOrderAndRejectsAnEmptyPointer) {
    SimpleXmlNode parent;
    auto first = std::make_unique<SimpleXmlNode>();
    first->tagName = "First";
    // Ownership moves into the parent and first is left empty, so the returned reference is how
    // the caller still reaches the node. Its address holds after a second child is appended.
    SimpleXmlNode& added = parent.AddChild(std::move(first));
    parent.AddChild(std::make_unique<SimpleXmlNode>());
    ASSERT_EQ(parent.Children().size(), 2u);
    EXPECT_EQ(&added, parent.Children()[0].get());
    EXPECT_EQ(parent.Children()[1]->tagName, "NONE");
    EXPECT_THROW(parent.AddChild(nullptr), Common::CantBeNullException);
}

// A read tree keeps its nodes in its own storage; nodes added to it by hand stay owned by it too.
TEST(SimpleXmlNode, AReadTreeTakesHandMadeChildrenAndNewAttributes) {
    auto root = SimpleXmlReader::Read("<A k=\"1\"><B/></A>");
    SimpleXmlNode& a = *root->Children().at(0);
    auto made = std::make_unique<SimpleXmlNode>();
    made->tagName = "Made";
    made->AddAttribute("long name of an attribute", "a value longer than any short string");
    made->AddChild(std::make_unique<SimpleXmlNode>()).tagName = "Grandchild";
    SimpleXmlNode& added = a.AddChild(std::move(made));
    a.AddAttribute("k", "replaced");
    a.AddAttribute("new", "2");
    a.tagName = "A name too long for a short string";

    ASSERT_EQ(a.Children().size(), 2u);
    EXPECT_EQ(a.Children()[1].get(), &added);
    EXPECT_EQ(added.Children().at(0)->tagName, "Grandchild");
    EXPECT_EQ(added.GetAttribute("long name of an attribute"), "a value longer than any short string");
    ASSERT_EQ(a.Attributes().size(), 2u);
    EXPECT_EQ(a.Attributes()[0], (SimpleXmlNode::Attribute{"k", "replaced"}));
    EXPECT_EQ(a.GetAttribute("new"), "2");
    root.reset(); // frees both kinds of node once (the sanitizer build checks)
}

// A name is copied when assigned, from any string, so it outlives what it was copied from (the
// sanitizer build checks); a read node taking several hand-made children frees each once.
TEST(SimpleXmlNode, TagNamesAreCopiedWhenAssigned) {
    auto root = SimpleXmlReader::Read("<A><B/></A>");
    SimpleXmlNode& a = *root->Children().at(0);
    SimpleXmlNode& b = *a.Children().at(0);
    a.tagName = std::string("a name held only by a temporary string");
    {
        auto source = std::make_unique<SimpleXmlNode>();
        source->tagName = "Source";
        b.tagName = source->tagName;
    }
    a.tagName = a.tagName;
    SimpleXmlNode made;
    made.tagName = b.tagName;
    for (const char* name : {"First", "Second"}) {
        a.AddChild(std::make_unique<SimpleXmlNode>()).tagName = name;
    }
    EXPECT_EQ(a.tagName, "a name held only by a temporary string");
    EXPECT_EQ(b.tagName, "Source");
    EXPECT_EQ(made.tagName, "Source");
    EXPECT_EQ(std::string_view(a.Children().at(2)->tagName), "Second");
    b.tagName = "";
    EXPECT_TRUE(b.tagName.empty());
    EXPECT_EQ(SimpleXmlNode().tagName, "NONE");
}

// Inner texts of every length, read or set, on read and hand-made nodes; each is freed once with its
// node (the sanitizer build checks).
TEST(SimpleXmlNode, InnerTextsReadAndSetKeepTheirValue) {
    auto root = SimpleXmlReader::Read("<A>a text longer than any short string<B>short</B></A>");
    SimpleXmlNode& a = *root->Children().at(0);
    SimpleXmlNode& b = *a.Children().at(0);
    EXPECT_EQ(a.InnerText(), "a text longer than any short string");
    EXPECT_EQ(b.InnerText(), "short");

    b.SetInnerText("another text longer than any short string");
    a.SetInnerText(std::nullopt);
    SimpleXmlNode made;
    made.SetInnerText("a text of a node made by hand, also long");
    EXPECT_EQ(b.InnerText(), "another text longer than any short string");
    EXPECT_FALSE(a.InnerText().has_value());
    EXPECT_EQ(made.InnerText(), "a text of a node made by hand, also long");
    made.SetInnerText("");
    EXPECT_EQ(made.InnerText(), "");
}

TEST(SimpleXmlNode, FindFirstNodeInChildrenLooksAtChildrenThenFollowsFirstChildOnly) {
    auto declared = SimpleXmlReader::Read(R"(<?xml version="1.0"?><Top><Inner/></Top>)");
    EXPECT_EQ(&declared->FindFirstNodeInChildren("Top"), declared->Children()[1].get());
    // The search goes down into the ?xml node, which has no children, and never sees Top's subtree.
    ExpectXmlError([&] { declared->FindFirstNodeInChildren("Inner"); },
                   "Can't find any node named \"Inner\".");

    // The tree is A{B{C X} D{E} X}. The search checks A, then B, D and the outer X, then C and the
    // inner X. E hangs below D, which is not a first child, so it is never reached.
    auto root = SimpleXmlReader::Read("<A><B><C/><X n=\"1\"/></B><D><E/></D><X n=\"2\"/></A>");
    const SimpleXmlNode& a = *root->Children()[0];
    EXPECT_EQ(SimpleXmlNode::FindFirstNodeInChildren(*root, "C").tagName, "C");
    EXPECT_EQ(root->FindFirstNodeInChildren("D").parentNode, &a);
    // A match among a node's own children wins over one deeper along the chain.
    EXPECT_EQ(root->FindFirstNodeInChildren("X").GetAttribute("n"), "2");
    ExpectXmlError([&] { root->FindFirstNodeInChildren("E"); }, "Can't find any node named \"E\".");
    ExpectXmlError([&] { root->FindFirstNodeInChildren("c"); }, "Can't find any node named \"c\".");

    const SimpleXmlNode& constRoot = *root;
    EXPECT_EQ(&constRoot.FindFirstNodeInChildren("A"), &a);
    ExpectXmlError([&] { SimpleXmlNode().FindFirstNodeInChildren("A"); }, "Can't find any node named \"A\".");
}

} // namespace
