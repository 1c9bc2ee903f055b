#pragma once

#include "CommonCore/Xml/SimpleXmlNode.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace Common::Xml {

// Reads the small subset of XML our configuration texts use, in one forward scan and without
// validation: elements with double-quoted attributes, self-closing elements, closing tags (their names
// are not checked), comments, and <?...?> and <!...> forms, which become childless nodes. Only the first
// run of text after each tag is kept. Unfinished constructs end the scan; the tree read so far is kept.
class SimpleXmlReader {
public:
    SimpleXmlReader() = delete;

    // Marks the start of an attribute value: the equals sign directly followed by a double quote.
    static constexpr std::string_view BEGIN_QUOTE = "=\"";

    // Parses the text and returns a root named "NONE" (no attributes, no parent, no text) whose
    // children are the top-level elements. Any byte string gives a tree. Two faults the scan cannot
    // follow are skipped with a warning in the engine's log naming the line: an empty tag "<>", and a
    // closing tag with no open element (the elements after it stay at the top level).
    static std::unique_ptr<SimpleXmlNode> Read(std::string_view xml);
    // A missing text (nullptr) reads as an empty one.
    static std::unique_ptr<SimpleXmlNode> Read(const char* xml);

    // Writes the subtree below node to the engine's log, one line per element, depth first: indent + 1
    // slashes, a space, the tag name, then " " and "[name: value] " for each attribute.
    static void PrintXML(const SimpleXmlNode& node, int indent);

private:
    class Scan;

    static bool IsStartComment(const char* xml, size_t size, size_t startIndex);
    static bool IsEndComment(const char* xml, size_t tagEndIndex);
};

} // namespace Common::Xml
