#include "CommonCore/StringExtensions.h"
#include "CommonCore/Xml/SimpleXmlReader.h"
#include "CommonCore/Xml/XmlError.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using Common::StringExtensions;
using Common::Xml::SimpleXmlNode;
using Common::Xml::SimpleXmlReader;

namespace {

// Any byte string must come back as a well-formed tree. Under the address sanitizer this also proves
// the scan never reads outside the text. The generator uses raw mt19937 output (fully defined by the C++
// standard), so every platform runs the same inputs.
class SimpleXmlReaderRandomInput : public testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoEnabled(false); } // thousands of warnings and lines
    void TearDown() override { Engine::Log::SetEchoEnabled(true); }

    size_t Below(size_t bound) { return bound == 0 ? 0 : static_cast<size_t>(random() % bound); }

    // Bytes weighted towards the ones the reader reacts to.
    char AnyByte() {
        static constexpr std::string_view syntax = "<<<>>>//!!?-?-=\"=\"\"  \t\n'ax";
        return Below(4) == 0 ? static_cast<char>(random() & 0xFF) : syntax[Below(syntax.size())];
    }

    std::string RandomText() {
        std::string text(Below(120), '\0');
        for (char& c : text) {
            c = AnyByte();
        }
        return text;
    }

    std::string Mutated(std::string text) {
        const size_t edits = 1 + Below(6);
        for (size_t i = 0; i < edits; ++i) {
            const size_t at = Below(text.size() + 1);
            switch (Below(4)) {
            case 0: // insert
                text.insert(at, 1, AnyByte());
                break;
            case 1: // delete a slice
                text.erase(std::min(at, text.size()), Below(8));
                break;
            case 2: // overwrite
                if (at < text.size()) {
                    text[at] = AnyByte();
                }
                break;
            default: // repeat a slice
                text.insert(at, text.substr(Below(text.size() + 1), Below(16)));
                break;
            }
        }
        if (Below(8) == 0) {
            text.resize(Below(text.size() + 1)); // cut short anywhere
        }
        return text;
    }

    // Structural promises that hold for every text; returns the number of elements below the root.
    size_t CheckTree(const SimpleXmlNode& root, std::string_view xml) {
        EXPECT_EQ(root.tagName, "NONE");
        EXPECT_EQ(root.parentNode, nullptr);
        EXPECT_FALSE(root.InnerText().has_value());
        size_t count = 0;
        std::vector<const SimpleXmlNode*> pending{&root};
        while (!pending.empty()) {
            const SimpleXmlNode* node = pending.back();
            pending.pop_back();
            for (const auto& child : node->Children()) {
                ++count;
                EXPECT_EQ(child->parentNode, node);
                EXPECT_NE(xml.find(child->tagName), std::string_view::npos);
                EXPECT_EQ(child->tagName.find(' '), std::string::npos);
                EXPECT_TRUE(child->InnerText().has_value());
                if (child->InnerText()) {
                    EXPECT_EQ(StringExtensions::Trim(*child->InnerText()), *child->InnerText());
                }
                for (const auto& [name, value] : child->Attributes()) {
                    EXPECT_EQ(child->GetAttribute(name), StringExtensions::Trim(value));
                    EXPECT_EQ(value.find('"'), std::string::npos);
                }
                pending.push_back(child.get());
            }
        }
        // Every element, and every "<" that starts a tag, uses up one "<" of the text.
        EXPECT_LE(count, static_cast<size_t>(std::count(xml.begin(), xml.end(), '<')));
        return count;
    }

    void ReadAndCheck(const std::string& xml) {
        SCOPED_TRACE(testing::PrintToString(xml));
        auto root = SimpleXmlReader::Read(xml);
        const size_t count = CheckTree(*root, xml);

        LogCapture log;
        SimpleXmlReader::PrintXML(*root, 0);
        EXPECT_EQ(log.Messages(Engine::LogType::Information).size(), count);

        if (!root->Children().empty()) {
            // A name at the top level is found there, at its first occurrence.
            const std::string& name = root->Children().back()->tagName;
            const auto first = std::find_if(root->Children().begin(), root->Children().end(),
                                            [&](const auto& child) { return child->tagName == name; });
            EXPECT_EQ(&root->FindFirstNodeInChildren(name), first->get());
        }
        EXPECT_THROW(root->FindFirstNodeInChildren("\x01 not a name"), Common::Xml::XmlError);
    }

    std::mt19937 random{20240611u};
};

TEST_F(SimpleXmlReaderRandomInput, RandomBytesAlwaysGiveAConsistentTree) {
    for (int i = 0; i < 2000; ++i) {
        ReadAndCheck(RandomText());
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(SimpleXmlReaderRandomInput, MutatedDocumentsAlwaysGiveAConsistentTree) {
    const std::vector<std::string> seeds{
        R"(<?xml version="1.0"?><GameVariables useOverride="x"><Entry key="a" value="1"/>)"
        R"(<Override id="x"><Entry key="a" value="2"/></Override></GameVariables>)",
        R"(<Root><!-- <Entry key="x" value="y"/> --><Entry key="a" value="b"/></Root>)",
        "<A>one<B/>two</A></A><>\n<!DOCTYPE d><![CDATA[x]]><C x=\"1\" x=\"2\" y='3'/>",
    };
    for (int i = 0; i < 3000; ++i) {
        std::string text = seeds[Below(seeds.size())];
        // Mutations pile up for a while, so some inputs drift far from any seed.
        for (size_t rounds = 1 + Below(4); rounds > 0; --rounds) {
            text = Mutated(std::move(text));
        }
        ReadAndCheck(text);
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
