// Coverage-guided fuzzing of the XML reader: every byte string must give a tree, never a crash or an
// out-of-bounds read. Built by the fuzz preset; scripts/fuzz.sh runs it.
//
// tests/CommonCore/Xml/SimpleXmlReaderRandomInputTest.cpp runs a fixed set of random inputs in every
// test run; this target searches much further.

#include "CommonCore/StringExtensions.h"
#include "CommonCore/Xml/SimpleXmlReader.h"
#include "CommonCore/Xml/XmlError.h"
#include "Engine/Core/Log.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

using Common::Xml::SimpleXmlNode;
using Common::Xml::SimpleXmlReader;

using Fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();

    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const auto root = SimpleXmlReader::Read(xml);
    Check(root->tagName == "NONE" && root->parentNode == nullptr && !root->InnerText());

    std::vector<const SimpleXmlNode*> pending{root.get()};
    while (!pending.empty()) {
        const SimpleXmlNode* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->Children()) {
            Check(child->parentNode == node);
            Check(child->InnerText().has_value());
            for (const auto& [name, value] : child->Attributes()) {
                Check(child->GetAttribute(name) == Common::StringExtensions::Trim(value));
            }
            pending.push_back(child.get());
        }
    }

    // Printing is quadratic in depth; keep the deep ones from timing out.
    if (size <= 1024) {
        SimpleXmlReader::PrintXML(*root, 0);
    }
    if (!root->Children().empty()) {
        (void)root->FindFirstNodeInChildren(root->Children().front()->tagName);
    }
    try {
        (void)root->FindFirstNodeInChildren("\x01");
    } catch (const Common::Xml::XmlError&) {
    }
    return 0;
}
