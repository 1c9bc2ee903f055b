#include "CommonCore/Xml/SimpleXmlNode.h"

#include "CommonCore/CantBeNullException.h"
#include "CommonCore/StringExtensions.h"
#include "CommonCore/Xml/XmlError.h"

namespace Common::Xml {

SimpleXmlNode::~SimpleXmlNode() {
    // Move every descendant into one flat list before freeing it, so each node is destroyed with no
    // children left and the destructor never nests.
    ChildList pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<SimpleXmlNode> node = std::move(pending.back());
        pending.pop_back();
        if (node) {
            for (std::unique_ptr<SimpleXmlNode>& child : node->children) {
                pending.push_back(std::move(child));
            }
            node->children.clear();
        }
    }
}

SimpleXmlNode& SimpleXmlNode::AddChild(std::unique_ptr<SimpleXmlNode> child) {
    if (!child) {
        throw CantBeNullException("child");
    }
    children.push_back(std::move(child));
    return *children.back();
}

void SimpleXmlNode::AddAttribute(std::string_view name, std::string_view value) {
    // Attribute lists are a handful of entries: a linear search keeps insertion order for free.
    for (Attribute& attribute : attributes) {
        if (StringExtensions::EqualsFast(attribute.first, name)) {
            attribute.second.assign(value);
            return;
        }
    }
    attributes.emplace_back(std::string(name), std::string(value));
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
        for (const std::unique_ptr<SimpleXmlNode>& child : current->children) {
            if (StringExtensions::EqualsFast(child->tagName, tagName)) {
                return *child;
            }
        }
        current = current->children.front().get();
    }
    throw XmlError("Can't find any node named \"" + std::string(tagName) + "\".");
}

} // namespace Common::Xml
