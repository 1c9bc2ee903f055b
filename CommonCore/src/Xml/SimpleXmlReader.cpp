#include "CommonCore/Xml/SimpleXmlReader.h"

#include "CommonCore/StringExtensions.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// The first of the given bytes at or after from, or NPOS. Sixteen bytes are compared at a time where
// the processor has the instructions for it; the last few one by one, so nothing past the text is read.
template <char... Cs> size_t FindAny(std::string_view text, size_t from) {
    const char* const data = text.data();
    const size_t size = text.size();
    size_t i = from;
#if defined(__SSE2__)
    while (i + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits = (_mm_cmpeq_epi8(bytes, _mm_set1_epi8(Cs)) | ...);
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0) {
            return i + static_cast<size_t>(__builtin_ctz(mask));
        }
        i += 16;
    }
#endif
    for (; i < size; ++i) {
        if (((data[i] == Cs) || ...)) {
            return i;
        }
    }
    return NPOS;
}

size_t Find(std::string_view text, char c, size_t from) {
    switch (c) {
    case '<':
        return FindAny<'<'>(text, from);
    case '>':
        return FindAny<'>'>(text, from);
    default:
        return text.find(c, from);
    }
}

} // namespace

std::unique_ptr<SimpleXmlNode> SimpleXmlReader::Read(const char* xml) {
    return Read(xml == nullptr ? std::string_view{} : std::string_view{xml});
}

std::unique_ptr<SimpleXmlNode> SimpleXmlReader::Read(std::string_view xml) {
    auto root = std::make_unique<SimpleXmlNode>();
    root->ownedArena = std::make_unique<XmlStorage::Arena>(xml.size());
    root->arena = root->ownedArena.get();
    XmlStorage::Arena& arena = *root->arena;
    SimpleXmlNode* current = root.get();
    LineCounter lines(xml);
    size_t pos = 0;
    // The "<" that ended the last element's text, so that the text is scanned once.
    size_t knownTagStart = NPOS;

    while (true) {
        const size_t tagStart = knownTagStart != NPOS ? knownTagStart : Find(xml, '<', pos);
        knownTagStart = NPOS;
        if (tagStart == NPOS) {
            return root;
        }

        if (IsStartComment(xml, tagStart)) {
            size_t commentEnd = Find(xml, '>', tagStart + 1);
            while (commentEnd != NPOS && !IsEndComment(xml, commentEnd)) {
                commentEnd = Find(xml, '>', commentEnd + 1);
            }
            if (commentEnd == NPOS) {
                return root;
            }
            pos = commentEnd;
            continue;
        }

        const size_t tagEnd = Find(xml, '>', tagStart + 1);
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
        const size_t nextTag = Find(xml, '<', tagEnd + 1);
        const std::string_view text =
            nextTag == NPOS ? std::string_view{} : xml.substr(tagEnd + 1, nextTag - tagEnd - 1);
        knownTagStart = nextTag;

        const bool selfClosing = tag.back() == '/';
        const bool descend = !selfClosing && tag.front() != '!' && tag.front() != '?';
        if (selfClosing) {
            tag.remove_suffix(1);
        }

        SimpleXmlNode& node = ParseTag(tag, arena);
        node.parentNode = current;
        node.innerText.emplace(StringExtensions::Trim(text));
        current->children.emplace_back(&node);
        if (descend) {
            current = &node;
        }
    }
}

bool SimpleXmlReader::IsStartComment(std::string_view xml, size_t startIndex) {
    return xml.size() - startIndex > 3 && xml.substr(startIndex + 1, 3) == "!--";
}

bool SimpleXmlReader::IsEndComment(std::string_view xml, size_t tagEndIndex) {
    return tagEndIndex >= 2 && xml[tagEndIndex - 1] == '-' && xml[tagEndIndex - 2] == '-';
}

SimpleXmlNode& SimpleXmlReader::ParseTag(std::string_view xmlTag, XmlStorage::Arena& arena) {
    SimpleXmlNode& node = arena.MakeNode();
    // Only a space separates the name from the attributes; tabs and line breaks stay in the name.
    const size_t nameEnd = FindAny<' '>(xmlTag, 0);
    if (nameEnd == NPOS) {
        node.tagName.assign(xmlTag);
        return node;
    }
    node.tagName.assign(xmlTag.substr(0, nameEnd));
    ParseAttributes(xmlTag.substr(nameEnd), node);
    return node;
}

SimpleXmlNode& SimpleXmlReader::ParseAttributes(std::string_view xmlTag, SimpleXmlNode& node) {
    // One forward pass. A name starts after the last space before its equals sign wherever that space
    // is, also inside an earlier value, so every space seen counts. The pairs are gathered first so
    // that the node's list is cut from the arena once, at its final size.
    constexpr size_t GATHERED = 8;
    std::array<SimpleXmlNode::Attribute, GATHERED> gathered;
    size_t count = 0;
    auto flush = [&] {
        node.attributes.reserve(node.attributes.size() + count);
        for (size_t i = 0; i < count; ++i) {
            node.AddAttribute(gathered[i].first, gathered[i].second);
        }
        count = 0;
    };

    size_t lastSpace = NPOS;
    size_t i = 0;
    while (true) {
        i = FindAny<' ', '='>(xmlTag, i);
        if (i == NPOS || i + 1 >= xmlTag.size()) {
            break;
        }
        if (xmlTag[i] == ' ') {
            lastSpace = i++;
            continue;
        }
        if (xmlTag[i + 1] != BEGIN_QUOTE[1]) {
            ++i;
            continue;
        }
        if (lastSpace == NPOS) {
            break;
        }
        const std::string_view name = xmlTag.substr(lastSpace + 1, i - lastSpace - 1);
        const size_t valueStart = i + BEGIN_QUOTE.size();
        size_t valueEnd = valueStart;
        while ((valueEnd = FindAny<'"', ' '>(xmlTag, valueEnd)) != NPOS && xmlTag[valueEnd] == ' ') {
            lastSpace = valueEnd++;
        }
        if (valueEnd == NPOS) {
            break;
        }
        if (count == GATHERED) {
            flush();
        }
        gathered[count++] = {name, xmlTag.substr(valueStart, valueEnd - valueStart)};
        i = valueEnd + 1;
    }
    flush();
    return node;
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
