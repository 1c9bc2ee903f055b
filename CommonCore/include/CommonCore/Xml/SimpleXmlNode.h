#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Common::Xml {

// One element of a document read by SimpleXmlReader. A node owns its children; parentNode points back
// up the tree, so a node is neither copied nor moved once made (children would be left pointing at the
// old place).
class SimpleXmlNode {
public:
    using Attribute = std::pair<std::string, std::string>;
    using AttributeList = std::vector<Attribute>;
    using ChildList = std::vector<std::unique_ptr<SimpleXmlNode>>;

    SimpleXmlNode() = default;
    SimpleXmlNode(const SimpleXmlNode&) = delete;
    SimpleXmlNode& operator=(const SimpleXmlNode&) = delete;
    // Frees the subtree without recursion: a deeply nested text must not exhaust the stack.
    ~SimpleXmlNode();

    // Appends the child and returns it; the child's parentNode is left as the caller set it.
    // Throws CantBeNullException ("child can't be null") for an empty pointer.
    SimpleXmlNode& AddChild(std::unique_ptr<SimpleXmlNode> child);

    // Adds the attribute, or replaces the value of an existing one in place (its position is kept).
    void AddAttribute(std::string_view name, std::string_view value);

    // The value with white space removed at both ends. Throws XmlError
    // "Attribute '<name>' can't be found." when the node has no such attribute.
    std::string GetAttribute(std::string_view attributeKey) const;

    // Looks for the first child named tagName; failing that, repeats the search in the first child only,
    // and so on down the chain of first children. Throws XmlError
    // "Can't find any node named "<tagName>"." when the chain ends without a match.
    SimpleXmlNode& FindFirstNodeInChildren(std::string_view tagName);
    const SimpleXmlNode& FindFirstNodeInChildren(std::string_view tagName) const;
    static SimpleXmlNode& FindFirstNodeInChildren(SimpleXmlNode& node, std::string_view tagName);
    static const SimpleXmlNode& FindFirstNodeInChildren(const SimpleXmlNode& node, std::string_view tagName);

    // Child elements in document order.
    const ChildList& Children() const { return children; }
    // Attribute name and raw value, in order of first insertion; each name once.
    const AttributeList& Attributes() const { return attributes; }

    // The trimmed first run of text after the element's tag; none on a root made by the reader.
    const std::optional<std::string>& InnerText() const { return innerText; }
    void SetInnerText(std::optional<std::string> text) { innerText = std::move(text); }

    SimpleXmlNode* parentNode = nullptr; // the enclosing element; none for the root
    std::string tagName = "NONE";

private:
    AttributeList attributes;
    ChildList children;
    std::optional<std::string> innerText;
};

} // namespace Common::Xml
