#include "CommonCore/Xml/SimpleXmlNode.h"

#include "CommonCore/CantBeNullException.h"
#include "CommonCore/StringExtensions.h"
#include "CommonCore/Xml/XmlError.h"

#include <algorithm>

namespace Common::Xml {

namespace XmlStorage {

namespace {
constexpr size_t SMALLEST_BLOCK = 4096;
// A read tree takes about this many bytes per byte of text shaped like our configuration files.
constexpr size_t BYTES_PER_TEXT_BYTE = 3;
} // namespace

Arena::Arena(size_t expectedBytes)
    : nextBlockSize(std::max(SMALLEST_BLOCK, expectedBytes * BYTES_PER_TEXT_BYTE)) {}

Arena::~Arena() {
    // Nodes first: a node may still hold children added by hand, or names too long for the string's
    // own buffer, that live on the heap.
    for (SimpleXmlNode* node = lastNode; node != nullptr;) {
        SimpleXmlNode* previous = node->previousInArena;
        node->~SimpleXmlNode();
        node = previous;
    }
    for (char* b : blocks) {
        ::operator delete(b);
    }
}

void Arena::Grow(size_t atLeast) {
    const size_t size = std::max(nextBlockSize, atLeast);
    blocks.reserve(blocks.size() + 1);
    block = static_cast<char*>(::operator new(size));
    blocks.push_back(block);
    used = 0;
    capacity = size;
    nextBlockSize = size * 2;
}

SimpleXmlNode& Arena::MakeNode() {
    auto* node = new (Allocate(sizeof(SimpleXmlNode), alignof(SimpleXmlNode))) SimpleXmlNode(*this);
    node->previousInArena = lastNode;
    lastNode = node;
    return *node;
}

void ChildDeleter::operator()(SimpleXmlNode* node) const noexcept {
    if (!node->inArena) {
        delete node;
    }
}

} // namespace XmlStorage

SimpleXmlNode::SimpleXmlNode(XmlStorage::Arena& owner)
    : arena(&owner), attributes(XmlStorage::Allocator<Attribute>(&owner)),
      children(XmlStorage::Allocator<ChildPointer>(&owner)), inArena(true) {}

XmlStorage::Arena& SimpleXmlNode::Storage() {
    if (!arena) {
        ownedArena = std::make_unique<XmlStorage::Arena>(0);
        arena = ownedArena.get();
    }
    return *arena;
}

SimpleXmlNode::~SimpleXmlNode() {
    // Children read from a text go with their arena. Those added by hand are moved into one flat list
    // before they are freed, so that each is destroyed with no children left and the destructor never
    // nests however deep the tree.
    std::vector<ChildPointer> pending;
    auto takeOwned = [&pending](ChildList& list) {
        for (ChildPointer& child : list) {
            if (child && !child->inArena) {
                pending.push_back(std::move(child));
            }
        }
        list.clear();
    };
    takeOwned(children);
    while (!pending.empty()) {
        ChildPointer node = std::move(pending.back());
        pending.pop_back();
        takeOwned(node->children);
    }
    ownedArena.reset();
}

SimpleXmlNode& SimpleXmlNode::AddChild(std::unique_ptr<SimpleXmlNode> child) {
    if (!child) {
        throw CantBeNullException("child");
    }
    children.emplace_back(child.release());
    return *children.back();
}

void SimpleXmlNode::AddAttribute(std::string_view name, std::string_view value) {
    // Attribute lists are a handful of entries: a linear search keeps insertion order for free.
    for (Attribute& attribute : attributes) {
        if (StringExtensions::EqualsFast(attribute.first, name)) {
            attribute.second = Storage().Keep(value);
            return;
        }
    }
    XmlStorage::Arena& storage = Storage();
    attributes.emplace_back(storage.Keep(name), storage.Keep(value));
}

std::string SimpleXmlNode::GetAttribute(std::string_view attributeKey) const {
    for (const Attribute& attribute : attributes) {
        if (StringExtensions::EqualsFast(attribute.first, attributeKey)) {
            return std::string(StringExtensions::Trim(attribute.second));
        }
    }
    throw XmlError("Attribute '" + std::string(attributeKey) + "' can't be found.");
}

SimpleXmlNode& SimpleXmlNode::FindFirstNodeInChildren(std::string_view wantedTagName) {
    return FindFirstNodeInChildren(*this, wantedTagName);
}

const SimpleXmlNode& SimpleXmlNode::FindFirstNodeInChildren(std::string_view wantedTagName) const {
    return FindFirstNodeInChildren(*this, wantedTagName);
}

SimpleXmlNode& SimpleXmlNode::FindFirstNodeInChildren(SimpleXmlNode& node, std::string_view tagName) {
    // The tree is only read; the const search serves both forms.
    return const_cast<SimpleXmlNode&>(FindFirstNodeInChildren(std::as_const(node), tagName));
}

const SimpleXmlNode& SimpleXmlNode::FindFirstNodeInChildren(const SimpleXmlNode& node,
                                                            std::string_view tagName) {
    // A loop rather than recursion: the chain of first children can be as long as the text is deep.
    const SimpleXmlNode* current = &node;
    while (!current->children.empty()) {
        for (const ChildPointer& child : current->children) {
            if (StringExtensions::EqualsFast(child->tagName, tagName)) {
                return *child;
            }
        }
        current = current->children.front().get();
    }
    throw XmlError("Can't find any node named \"" + std::string(tagName) + "\".");
}

} // namespace Common::Xml
