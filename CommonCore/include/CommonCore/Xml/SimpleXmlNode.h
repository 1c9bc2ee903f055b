#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Common::Xml {

class SimpleXmlNode;

namespace XmlStorage {

// The memory of one read document: nodes, child lists and attribute texts are cut from blocks that are
// all freed together with the document, so that reading makes a few allocations per document rather
// than a few per element. The first block is sized from the text, so that most documents need one.
class Arena {
public:
    explicit Arena(size_t expectedBytes = 0);
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

    void* Allocate(size_t bytes, size_t alignment) {
        size_t start = (used + alignment - 1) & ~(alignment - 1);
        if (start + bytes > capacity) {
            Grow(bytes + alignment);
            start = (used + alignment - 1) & ~(alignment - 1);
        }
        used = start + bytes;
        return block + start;
    }

    // A copy of the text that lives as long as the arena.
    std::string_view Keep(std::string_view text) {
        if (text.empty()) {
            return {};
        }
        char* copy = static_cast<char*>(Allocate(text.size(), 1));
        std::memcpy(copy, text.data(), text.size());
        return {copy, text.size()};
    }

    // A node whose lists and texts take their memory from here; destroyed with the arena.
    SimpleXmlNode& MakeNode();

private:
    void Grow(size_t atLeast);

    char* block = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    size_t nextBlockSize;
    std::vector<char*> blocks;
    SimpleXmlNode* lastNode = nullptr; // the nodes made here, newest first, chained for destruction
};

// Takes memory from an arena, or from the heap when it has none (a node made by hand).
template <typename T> class Allocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    Allocator() noexcept = default;
    explicit Allocator(Arena* owner) noexcept : arena(owner) {}
    template <typename U> Allocator(const Allocator<U>& other) noexcept : arena(other.arena) {} // NOLINT

    T* allocate(size_t count) {
        if (arena) {
            return static_cast<T*>(arena->Allocate(count * sizeof(T), alignof(T)));
        }
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* pointer, size_t count) noexcept {
        if (!arena) {
            std::allocator<T>().deallocate(pointer, count);
        }
    }

    template <typename U> bool operator==(const Allocator<U>& other) const noexcept {
        return arena == other.arena;
    }

    Arena* arena = nullptr;
};

// Deletes a child that was added by hand; a child read from a text belongs to its document's arena.
struct ChildDeleter {
    ChildDeleter() noexcept = default;
    ChildDeleter(std::default_delete<SimpleXmlNode>) noexcept {} // NOLINT: a plain owning pointer converts
    void operator()(SimpleXmlNode* node) const noexcept;
};

} // namespace XmlStorage

// One element of a document read by SimpleXmlReader. A node owns its children; parentNode points back
// up the tree, so a node is neither copied nor moved once made (children would be left pointing at the
// old place). The nodes of a read document live in its root's arena and go with the root.
class SimpleXmlNode {
public:
    // Name and value; both look into memory that the node's document keeps.
    using Attribute = std::pair<std::string_view, std::string_view>;
    using AttributeList = std::vector<Attribute, XmlStorage::Allocator<Attribute>>;
    using ChildPointer = std::unique_ptr<SimpleXmlNode, XmlStorage::ChildDeleter>;
    using ChildList = std::vector<ChildPointer, XmlStorage::Allocator<ChildPointer>>;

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
    friend class SimpleXmlReader;
    friend class XmlStorage::Arena;
    friend struct XmlStorage::ChildDeleter;

    explicit SimpleXmlNode(XmlStorage::Arena& owner);

    XmlStorage::Arena& Storage();

    // On a root made by the reader, or on a node made by hand once it keeps a text; declared first so
    // that it goes last.
    std::unique_ptr<XmlStorage::Arena> ownedArena;
    XmlStorage::Arena* arena = nullptr; // where this node's texts are kept
    AttributeList attributes;
    ChildList children;
    std::optional<std::string> innerText;
    SimpleXmlNode* previousInArena = nullptr;
    bool inArena = false;
};

} // namespace Common::Xml
