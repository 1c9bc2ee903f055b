#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Common::Xml {

class SimpleXmlNode;
class SimpleXmlReader;

namespace XmlStorage {

// The memory of one read document. Nodes are cut from node blocks, so that the document can find and
// destroy them in one sequential sweep; everything else (child and attribute lists, the stretches of
// text the attributes look into, inner texts) is cut from byte blocks. All of it is freed with the document,
// so reading makes a handful of allocations per document rather than a few per element.
// Aligned to 8 so that a node can keep three flags in the low bits of its arena's address (32-bit builds
// too). Nodes, lists and kept texts hold nothing the arena has to destroy one by one, but long inner
// texts and the children added by hand to read nodes, which it tracks.
class alignas(8) Arena {
public:
    // An arena kept at the start of its own first block, so that a small document is one allocation
    // besides its root. textBytes sizes that block, so that most documents need no other.
    static Arena* Make(size_t textBytes);
    static void Free(Arena* arena) noexcept;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void* Allocate(size_t bytes, size_t alignment) { return Allocate(bytes, alignment, bytes); }
    // The same, with room bytes (at least bytes) writable from the start: a copy may write a whole
    // stretch of fixed length and keep only the first bytes, the rest is taken by later allocations.
    void* Allocate(size_t bytes, size_t alignment, size_t room) {
        size_t start = (byteUsed + alignment - 1) & ~(alignment - 1);
        if (start + room > byteCapacity) {
            GrowBytes(room + alignment);
            start = (byteUsed + alignment - 1) & ~(alignment - 1);
        }
        byteUsed = start + bytes;
        return byteBlock + start;
    }

    // A kept inner text; a long one may own heap memory, and the arena destroys it.
    const std::optional<std::string>& KeepInnerText(std::string_view text);
    const std::optional<std::string>& KeepInnerText(std::string&& text);

    // Memory for a node. Nodes hold nothing to free of their own, so the arena frees them with its
    // blocks without visiting them, except those that took children added by hand (HoldsHandChildren).
    void* NodeSlot();
    // A node of this arena that now holds a child added by hand, which it deletes with the arena.
    void HoldsHandChildren(SimpleXmlNode& node);

private:
    struct TextSlot;
    struct HandParent;

    Arena() = default;
    ~Arena();

    void GrowBytes(size_t atLeast);
    void Track(TextSlot& slot);

    char* byteBlock = nullptr; // the newest, chained to the earlier ones through its first word
    size_t byteUsed = 0;
    size_t byteCapacity = 0;
    size_t nextByteBlock = 0;
    char* firstBlock = nullptr; // the one the arena itself lies in

    TextSlot* texts = nullptr;         // kept inner texts that may own memory, newest first
    HandParent* handParents = nullptr; // nodes holding children added by hand, newest first
};
// A node keeps its flags in the low bits of its arena's address.
static_assert(alignof(Arena) >= 8);

// What a node keeps in the low bits of its arena's address.
enum HomeFlag : uintptr_t {
    IN_ARENA = 1,      // made by the reader in its document's arena (its deleter leaves it alone)
    OWNS_ARENA = 2,    // the arena is this node's own: a root made by the reader, or a node made by hand
    HAND_CHILDREN = 4, // holds at least one child added by hand, which it deletes
    HOME_FLAGS = 7,
};

// A node's tag name, read as a std::string_view. Its characters are kept by the node's arena: for a
// read node, next to its attributes, copied from the text once. Assigning copies the new name there
// too, so a name never looks into memory that its node does not keep.
class Name {
public:
    Name(const Name&) = delete;
    Name& operator=(const Name& other) { return *this = other.View(); }
    Name& operator=(std::string_view text);

    std::string_view View() const noexcept { return {chars, length}; }
    operator std::string_view() const noexcept { return View(); } // NOLINT: read like a string_view
    operator std::string() const { return std::string(View()); }  // NOLINT: and copied like a string

    const char* data() const noexcept { return chars; }
    size_t size() const noexcept { return length; }
    bool empty() const noexcept { return length == 0; }
    size_t find(std::string_view part, size_t from = 0) const noexcept { return View().find(part, from); }
    size_t find(char c, size_t from = 0) const noexcept { return View().find(c, from); }

    friend bool operator==(const Name& name, std::string_view other) noexcept { return name.View() == other; }
    friend std::ostream& operator<<(std::ostream& out, const Name& name);

private:
    friend class Common::Xml::SimpleXmlNode;
    friend class Common::Xml::SimpleXmlReader;

    static constexpr std::string_view DEFAULT = "NONE";

    Name() noexcept = default;
    Name(const char* kept, uint32_t keptLength, uintptr_t newHome) noexcept
        : chars(kept), length(keptLength), home(newHome) {}

    bool Has(HomeFlag flag) const noexcept { return (home & flag) != 0; }
    Arena* Home() const noexcept { return reinterpret_cast<Arena*>(home & ~uintptr_t{HOME_FLAGS}); }
    // The node's arena, made (and owned by the node) on first need.
    Arena& Storage();

    const char* chars = DEFAULT.data();
    uint32_t length = static_cast<uint32_t>(DEFAULT.size());
    // The arena of the node the name belongs to, and the node's flags (HomeFlag); kept here, so that an
    // assignment to the name finds where to keep it.
    uintptr_t home = 0;
};

// Deletes a child that was added by hand; a child read from a text belongs to its document's arena.
struct ChildDeleter {
    ChildDeleter() noexcept = default;
    ChildDeleter(std::default_delete<SimpleXmlNode>) noexcept {} // NOLINT: a plain owning pointer converts
    void operator()(SimpleXmlNode* node) const noexcept;
};

// A read-only sequence in arena memory (child pointers, attributes): a pointer and a count, so that a
// node stays small. Only the node that holds it appends to it.
template <typename T> class List {
public:
    using value_type = T;
    using size_type = size_t;
    using const_iterator = const T*;
    using iterator = const T*;

    size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    const T* data() const noexcept { return items; }
    const T* begin() const noexcept { return items; }
    const T* end() const noexcept { return items + count; }
    const T& operator[](size_t index) const noexcept { return items[index]; }
    const T& at(size_t index) const {
        if (index >= count) {
            throw std::out_of_range("SimpleXmlNode list index out of range");
        }
        return items[index];
    }
    const T& front() const noexcept { return items[0]; }
    const T& back() const noexcept { return items[count - 1]; }

private:
    friend class Common::Xml::SimpleXmlNode;
    friend class Common::Xml::SimpleXmlReader;

    T* items = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
};

// The attributes of a node in arena memory, a pointer and two lengths each: the value lies two bytes
// after the name (the '="' between them), as in the text the attribute was read from. Read as pairs of
// name and value.
class AttributeList {
public:
    using value_type = std::pair<std::string_view, std::string_view>;
    using size_type = size_t;

private:
    struct Entry;

public:
    class const_iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag; // yields pairs made on the fly
        using value_type = AttributeList::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;

        const_iterator() noexcept = default;
        value_type operator*() const noexcept { return entry->Get(); }
        value_type operator[](difference_type n) const noexcept { return entry[n].Get(); }
        const_iterator& operator++() noexcept { return ++entry, *this; }
        const_iterator operator++(int) noexcept { return const_iterator(entry++); }
        const_iterator& operator--() noexcept { return --entry, *this; }
        const_iterator operator--(int) noexcept { return const_iterator(entry--); }
        const_iterator& operator+=(difference_type n) noexcept { return entry += n, *this; }
        const_iterator& operator-=(difference_type n) noexcept { return entry -= n, *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) noexcept { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) noexcept { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) noexcept { return i -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) noexcept {
            return a.entry - b.entry;
        }
        friend bool operator==(const_iterator a, const_iterator b) noexcept = default;
        friend auto operator<=>(const_iterator a, const_iterator b) noexcept = default;

    private:
        friend class AttributeList;
        explicit const_iterator(const Entry* first) noexcept : entry(first) {}
        const Entry* entry = nullptr;
    };
    using iterator = const_iterator;

    size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    const_iterator begin() const noexcept { return const_iterator(items); }
    const_iterator end() const noexcept { return const_iterator(items + count); }
    value_type operator[](size_t index) const noexcept { return items[index].Get(); }
    value_type at(size_t index) const {
        if (index >= count) {
            throw std::out_of_range("SimpleXmlNode attribute index out of range");
        }
        return items[index].Get();
    }
    value_type front() const noexcept { return items[0].Get(); }
    value_type back() const noexcept { return items[count - 1].Get(); }

private:
    friend class Common::Xml::SimpleXmlNode;
    friend class Common::Xml::SimpleXmlReader;

    // The number of bytes between an attribute's name and its value.
    static constexpr size_t GAP = 2;

    struct Entry {
        const char* name;
        uint32_t nameLength;
        uint32_t valueLength;

        value_type Get() const noexcept {
            return {{name, nameLength}, {name + nameLength + GAP, valueLength}};
        }
    };

    Entry* items = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
};

} // namespace XmlStorage

// One element of a document read by SimpleXmlReader. A node owns its children; parentNode points back
// up the tree, so a node is neither copied nor moved once made (children would be left pointing at the
// old place). The nodes of a read document live in its root's arena and go with the root.
class SimpleXmlNode {
public:
    // Name and value; both look into memory that the node's document keeps.
    using Attribute = std::pair<std::string_view, std::string_view>;
    using AttributeList = XmlStorage::AttributeList;
    using ChildPointer = std::unique_ptr<SimpleXmlNode, XmlStorage::ChildDeleter>;
    using ChildList = XmlStorage::List<ChildPointer>;

    SimpleXmlNode() = default;
    SimpleXmlNode(const SimpleXmlNode&) = delete;
    SimpleXmlNode& operator=(const SimpleXmlNode&) = delete;
    // Frees the subtree without recursion: a deeply nested text must not exhaust the stack.
    ~SimpleXmlNode() {
        if (Has(XmlStorage::OWNS_ARENA) || Has(XmlStorage::HAND_CHILDREN)) {
            Release();
        }
    }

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
    const std::optional<std::string>& InnerText() const { return *innerText; }
    void SetInnerText(std::optional<std::string> text);

    // The element's name; "NONE" on a node made by hand until set. Assigning copies the name.
    XmlStorage::Name tagName;
    SimpleXmlNode* parentNode = nullptr; // the enclosing element; none for the root

private:
    friend class SimpleXmlReader;
    friend class XmlStorage::Arena;
    friend struct XmlStorage::ChildDeleter;

    using Flag = XmlStorage::HomeFlag;
    static constexpr Flag IN_ARENA = XmlStorage::IN_ARENA;
    static constexpr Flag OWNS_ARENA = XmlStorage::OWNS_ARENA;
    static constexpr Flag HAND_CHILDREN = XmlStorage::HAND_CHILDREN;

    // A node read from a text: a name kept in the document's arena, a parent, and the arena.
    SimpleXmlNode(const char* name, uint32_t nameLength, SimpleXmlNode* parent, XmlStorage::Arena& arena,
                  const std::optional<std::string>& text)
        : tagName(name, nameLength, reinterpret_cast<uintptr_t>(&arena) | IN_ARENA), parentNode(parent),
          innerText(&text) {}

    bool Has(Flag flag) const noexcept { return tagName.Has(flag); }
    void Set(Flag flag) noexcept { tagName.home |= flag; }
    void Clear(Flag flag) noexcept { tagName.home &= ~uintptr_t{flag}; }
    XmlStorage::Arena* Arena() const noexcept { return tagName.Home(); }
    // Gives the node an arena of its own (a root, or a node made by hand that keeps a text).
    void Own(XmlStorage::Arena* arena) noexcept {
        tagName.home =
            reinterpret_cast<uintptr_t>(arena) | (tagName.home & XmlStorage::HOME_FLAGS) | OWNS_ARENA;
    }

    XmlStorage::Arena& Storage();
    void Release() noexcept;
    template <typename List, typename T> static void Append(List& list, T&& item, XmlStorage::Arena& arena);
    XmlStorage::AttributeList::Entry KeepAttribute(std::string_view name, std::string_view value);

    static const std::optional<std::string> NO_TEXT;
    static const std::optional<std::string> EMPTY_TEXT;

    ChildList children;
    AttributeList attributes;
    const std::optional<std::string>* innerText = &NO_TEXT; // shared for no text and for an empty one
};

inline void* XmlStorage::Arena::NodeSlot() {
    return Allocate(sizeof(SimpleXmlNode), alignof(SimpleXmlNode));
}

} // namespace Common::Xml
