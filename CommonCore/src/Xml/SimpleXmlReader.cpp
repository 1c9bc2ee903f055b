#include "CommonCore/Xml/SimpleXmlReader.h"

#include "CommonCore/StringExtensions.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Common::Xml {

namespace {

constexpr size_t NPOS = std::string_view::npos;

// Line numbers for warnings. Positions only move forward, so counting from the last one asked for keeps
// the whole scan linear however many warnings there are.
class LineCounter {
public:
    explicit LineCounter(std::string_view newText) : text(newText) {}

    size_t LineAt(size_t position) {
        line += static_cast<size_t>(std::count(text.begin() + countedTo, text.begin() + position, '\n'));
        countedTo = position;
        return line;
    }

private:
    std::string_view text;
    size_t countedTo = 0;
    size_t line = 1;
};

} // namespace

std::unique_ptr<SimpleXmlNode> SimpleXmlReader::Read(const char* xml) {
    return Read(xml == nullptr ? std::string_view{} : std::string_view{xml});
}

std::unique_ptr<SimpleXmlNode> SimpleXmlReader::Read(std::string_view xml) {
    auto root = std::make_unique<SimpleXmlNode>();
    SimpleXmlNode* current = root.get();
    LineCounter lines(xml);
    size_t pos = 0;

    while (true) {
        const size_t tagStart = xml.find('<', pos);
        if (tagStart == NPOS) {
            return root;
        }

        if (IsStartComment(xml, tagStart)) {
            size_t commentEnd = xml.find('>', tagStart + 1);
            while (commentEnd != NPOS && !IsEndComment(xml, commentEnd)) {
                commentEnd = xml.find('>', commentEnd + 1);
            }
            if (commentEnd == NPOS) {
                return root;
            }
            pos = commentEnd;
            continue;
        }

        const size_t tagEnd = xml.find('>', tagStart + 1);
        if (tagEnd == NPOS) {
            return root;
        }
        std::string_view tag = xml.substr(tagStart + 1, tagEnd - tagStart - 1);
        pos = tagEnd;

        if (tag.empty()) {
            Engine::Log::Warning("Xml line " + std::to_string(lines.LineAt(tagStart)) +
                                 ": empty tag \"<>\" ignored");
            continue;
        }

        if (tag.front() == '/') {
            if (current == root.get()) {
                // Going above the root would leave no node to add the next elements to.
                Engine::Log::Warning("Xml line " + std::to_string(lines.LineAt(tagStart)) +
                                     ": closing tag \"<" + std::string(tag) +
                                     ">\" has no open element; ignored");
            } else {
                current = current->parentNode;
            }
            continue;
        }

        // Only the text up to the next tag of any kind belongs to this element; without a next tag the
        // element has none.
        const size_t nextTag = xml.find('<', tagEnd + 1);
        const std::string_view text =
            nextTag == NPOS ? std::string_view{} : xml.substr(tagEnd + 1, nextTag - tagEnd - 1);

        const bool selfClosing = tag.back() == '/';
        const bool descend = !selfClosing && tag.front() != '!' && tag.front() != '?';
        if (selfClosing) {
            tag.remove_suffix(1);
        }

        std::unique_ptr<SimpleXmlNode> node = ParseTag(tag);
        node->parentNode = current;
        node->SetInnerText(std::string(StringExtensions::Trim(text)));
        SimpleXmlNode& added = current->AddChild(std::move(node));
        if (descend) {
            current = &added;
        }
    }
}

bool SimpleXmlReader::IsStartComment(std::string_view xml, size_t startIndex) {
    return xml.size() - startIndex > 3 && xml.substr(startIndex + 1, 3) == "!--";
}

bool SimpleXmlReader::IsEndComment(std::string_view xml, size_t tagEndIndex) {
    return tagEndIndex >= 2 && xml[tagEndIndex - 1] == '-' && xml[tagEndIndex - 2] == '-';
}

std::unique_ptr<SimpleXmlNode> SimpleXmlReader::ParseTag(std::string_view xmlTag) {
    auto node = std::make_unique<SimpleXmlNode>();
    // Only a space separates the name from the attributes; tabs and line breaks stay in the name.
    const size_t nameEnd = xmlTag.find(' ');
    if (nameEnd == NPOS) {
        node->tagName = std::string(xmlTag);
        return node;
    }
    node->tagName = std::string(xmlTag.substr(0, nameEnd));
    ParseAttributes(xmlTag.substr(nameEnd), *node);
    return node;
}

SimpleXmlNode& SimpleXmlReader::ParseAttributes(std::string_view xmlTag, SimpleXmlNode& node) {
    size_t searchFrom = 0;
    while (true) {
        const size_t equals = xmlTag.find(BEGIN_QUOTE, searchFrom);
        if (equals == NPOS) {
            return node;
        }
        const size_t nameStart = xmlTag.rfind(' ', equals);
        if (nameStart == NPOS) {
            return node;
        }
        const size_t valueStart = equals + BEGIN_QUOTE.size();
        const size_t valueEnd = xmlTag.find('"', valueStart);
        if (valueEnd == NPOS) {
            return node;
        }
        node.AddAttribute(xmlTag.substr(nameStart + 1, equals - nameStart - 1),
                          xmlTag.substr(valueStart, valueEnd - valueStart));
        searchFrom = valueEnd;
    }
}

void SimpleXmlReader::PrintXML(const SimpleXmlNode& node, int indent) {
    // Depth first with an explicit stack: a deep tree must not exhaust the call stack.
    struct Frame {
        const SimpleXmlNode* node;
        size_t nextChild;
        int64_t indent;
    };
    std::vector<Frame> stack{{&node, 0, indent}};
    std::string line;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.nextChild == frame.node->Children().size()) {
            stack.pop_back();
            continue;
        }
        const SimpleXmlNode& child = *frame.node->Children()[frame.nextChild++];
        const int64_t childIndent = frame.indent + 1;

        line.assign(static_cast<size_t>(std::max<int64_t>(childIndent, 0)), '/');
        line += ' ';
        line += child.tagName;
        line += ' ';
        for (const SimpleXmlNode::Attribute& attribute : child.Attributes()) {
            line += '[';
            line += attribute.first;
            line += ": ";
            line += attribute.second;
            line += "] ";
        }
        Engine::Log::Info(line);

        stack.push_back({&child, 0, childIndent});
    }
}

} // namespace Common::Xml
