#include "CommonCore/Xml/SimpleXmlNode.h"

#include "CommonCore/CantBeNullException.h"
#include "CommonCore/StringExtensions.h"
#include "CommonCore/Xml/XmlError.h"

#include <algorithm>
#include <limits>
#include <new>
#include <ostream>
#include <vector>

namespace Common::Xml {

constinit const std::optional<std::string> SimpleXmlNode::NO_TEXT{};
// Used by the reader only, after start-up.
const std::optional<std::string> SimpleXmlNode::EMPTY_TEXT{std::in_place};

namespace XmlStorage {

namespace {
constexpr size_t SMALLEST_BYTE_BLOCK = 1024;
// Our configuration texts take about this many times their size in nodes, lists, kept names,
// attributes and inner texts; the first block is sized from it. A large block that is not filled costs
// little more than its address space: untouched pages are never mapped.
constexpr size_t TREE_BYTES_PER_TEXT_BYTE = 3;
constexpr size_t BLOCK_HEADER = 16; // the previous block, in the first word of every block

} // namespace

struct Arena::TextSlot {
    template <typename Text> explicit TextSlot(Text&& made) : text(std::in_place, std::forward<Text>(made)) {}

    std::optional<std::string> text;
    TextSlot* next = nullptr;
};

Arena* Arena::Make(size_t textBytes) {
    constexpr size_t SELF =
        (sizeof(Arena) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    const size_t tree = textBytes > (SIZE_MAX - SMALLEST_BYTE_BLOCK) / TREE_BYTES_PER_TEXT_BYTE
                            ? textBytes
                            : textBytes * TREE_BYTES_PER_TEXT_BYTE;
    const size_t size = std::max(SMALLEST_BYTE_BLOCK, BLOCK_HEADER + SELF + tree);
    char* const block = static_cast<char*>(::operator new(size));
    char* const noEarlierBlock = nullptr;
    std::memcpy(block, &noEarlierBlock, sizeof noEarlierBlock);
    auto* const arena = new (block + BLOCK_HEADER) Arena();
    arena->firstBlock = block;
    arena->byteBlock = block;
    arena->byteUsed = BLOCK_HEADER + SELF;
    arena->byteCapacity = size;
    arena->nextByteBlock = size * 2;
    return arena;
}

void Arena::Free(Arena* arena) noexcept {
    char* const block = arena->firstBlock;
    arena->~Arena();
    ::operator delete(block);
}

struct Arena::HandParent {
    SimpleXmlNode* node;
    HandParent* next;
};

Arena::~Arena() {
    // The children added by hand first (their parents' lists are in the blocks), then the kept texts,
    // then the blocks but the first, which Free gives back once the arena is gone.
    for (HandParent* parent = handParents; parent != nullptr; parent = parent->next) {
        parent->node->Release();
    }
    for (TextSlot* slot = texts; slot != nullptr;) {
        TextSlot* const next = slot->next;
        slot->~TextSlot();
        slot = next;
    }
    for (char* block = byteBlock; block != firstBlock;) {
        char* previous;
        std::memcpy(&previous, block, sizeof previous);
        ::operator delete(block);
        block = previous;
    }
}

void Arena::HoldsHandChildren(SimpleXmlNode& node) {
    handParents = new (Allocate(sizeof(HandParent), alignof(HandParent))) HandParent{&node, handParents};
}

void Arena::GrowBytes(size_t atLeast) {
    const size_t size = std::max(nextByteBlock, atLeast + BLOCK_HEADER);
    char* const block = static_cast<char*>(::operator new(size));
    std::memcpy(block, &byteBlock, sizeof byteBlock);
    byteBlock = block;
    byteUsed = BLOCK_HEADER;
    byteCapacity = size;
    nextByteBlock = size * 2;
}

const std::optional<std::string>& Arena::KeepInnerText(std::string_view text) {
    auto* const slot = new (Allocate(sizeof(TextSlot), alignof(TextSlot))) TextSlot(text);
    Track(*slot);
    return slot->text;
}

const std::optional<std::string>& Arena::KeepInnerText(std::string&& text) {
    auto* const slot = new (Allocate(sizeof(TextSlot), alignof(TextSlot))) TextSlot(std::move(text));
    Track(*slot);
    return slot->text;
}

void Arena::Track(TextSlot& slot) {
    // A text this short is held inside the string itself by every standard library, and the slot can go
    // with the memory, unseen. A longer one may own memory, which its destructor frees.
    constexpr size_t HELD_IN_PLACE = 15;
    if (slot.text->size() > HELD_IN_PLACE) {
        slot.next = texts;
        texts = &slot;
    }
}

std::ostream& operator<<(std::ostream& out, const Name& name) {
    return out << name.View();
}

void ChildDeleter::operator()(SimpleXmlNode* node) const noexcept {
    if (!node->Has(SimpleXmlNode::IN_ARENA)) {
        delete node;
    }
}

} // namespace XmlStorage

void SimpleXmlNode::Release() noexcept {
    if (Has(HAND_CHILDREN)) {
        // The children added by hand are gathered in one flat list, each after its own were taken from
        // it, so that no destructor runs inside another however deep the tree.
        std::vector<SimpleXmlNode*> pending;
        auto take = [&pending](SimpleXmlNode& node) {
            if (!node.Has(HAND_CHILDREN)) {
                return;
            }
            node.Clear(HAND_CHILDREN);
            for (const ChildPointer& child : node.children) {
                if (child && !child->Has(IN_ARENA)) {
                    pending.push_back(child.get());
                }
            }
        };
        take(*this);
        while (!pending.empty()) {
            SimpleXmlNode* const node = pending.back();
            pending.pop_back();
            take(*node);
            delete node;
        }
    }
    if (Has(OWNS_ARENA)) {
        XmlStorage::Arena::Free(Arena());
        tagName.home = 0;
    }
}

XmlStorage::Arena& XmlStorage::Name::Storage() {
    if (Home() == nullptr) {
        home = reinterpret_cast<uintptr_t>(Arena::Make(0)) | (home & HOME_FLAGS) | OWNS_ARENA;
    }
    return *Home();
}

XmlStorage::Name& XmlStorage::Name::operator=(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("SimpleXmlNode name too long");
    }
    const char* kept = "";
    if (!text.empty()) {
        char* const copy = static_cast<char*>(Storage().Allocate(text.size(), 1));
        std::memcpy(copy, text.data(), text.size());
        kept = copy;
    }
    chars = kept;
    length = static_cast<uint32_t>(text.size());
    return *this;
}

XmlStorage::Arena& SimpleXmlNode::Storage() {
    return tagName.Storage();
}

template <typename List, typename T>
void SimpleXmlNode::Append(List& list, T&& item, XmlStorage::Arena& storage) {
    if (list.count == list.capacity) {
        constexpr size_t MOST = std::numeric_limits<uint32_t>::max();
        if (list.capacity == MOST) {
            throw std::length_error("SimpleXmlNode list too long");
        }
        const size_t capacity = std::min<size_t>(MOST, std::max<size_t>(4, size_t{list.capacity} * 2));
        using Item = std::remove_cvref_t<T>;
        auto* const items = static_cast<Item*>(storage.Allocate(capacity * sizeof(Item), alignof(Item)));
        for (uint32_t i = 0; i < list.count; ++i) {
            new (items + i) Item(std::move(list.items[i]));
        }
        // The old items stay behind in the arena: moved-from, nothing left to free.
        list.items = items;
        list.capacity = static_cast<uint32_t>(capacity);
    }
    new (list.items + list.count) std::remove_cvref_t<T>(std::forward<T>(item));
    ++list.count;
}

SimpleXmlNode& SimpleXmlNode::AddChild(std::unique_ptr<SimpleXmlNode> child) {
    if (!child) {
        throw CantBeNullException("child");
    }
    SimpleXmlNode* const added = child.get();
    ChildPointer pointer(added);
    try {
        Append(children, std::move(pointer), Storage());
    } catch (...) {
        (void)pointer.release(); // still owned by child
        throw;
    }
    (void)child.release();
    if (!added->Has(IN_ARENA) && !Has(HAND_CHILDREN)) {
        if (Has(IN_ARENA)) {
            Arena()->HoldsHandChildren(*this); // the arena frees its nodes without visiting them
        }
        Set(HAND_CHILDREN);
    }
    return *added;
}

XmlStorage::AttributeList::Entry SimpleXmlNode::KeepAttribute(std::string_view name, std::string_view value) {
    if (name.size() > std::numeric_limits<uint32_t>::max() ||
        value.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("SimpleXmlNode attribute too long");
    }
    // Name and value side by side with the two bytes between them, as the reader keeps them.
    char* const kept = static_cast<char*>(
        Storage().Allocate(name.size() + XmlStorage::AttributeList::GAP + value.size(), 1));
    std::memcpy(kept, name.data(), name.size());
    std::memcpy(kept + name.size(), "=\"", XmlStorage::AttributeList::GAP);
    std::memcpy(kept + name.size() + XmlStorage::AttributeList::GAP, value.data(), value.size());
    return {kept, static_cast<uint32_t>(name.size()), static_cast<uint32_t>(value.size())};
}

void SimpleXmlNode::AddAttribute(std::string_view name, std::string_view value) {
    // Attribute lists are a handful of entries: a linear search keeps insertion order for free.
    for (uint32_t i = 0; i < attributes.count; ++i) {
        XmlStorage::AttributeList::Entry& entry = attributes.items[i];
        if (StringExtensions::EqualsFast(entry.Get().first, name)) {
            entry = KeepAttribute(name, value);
            return;
        }
    }
    Append(attributes, KeepAttribute(name, value), Storage());
}

void SimpleXmlNode::SetInnerText(std::optional<std::string> text) {
    if (!text) {
        innerText = &NO_TEXT;
    } else if (text->empty()) {
        innerText = &EMPTY_TEXT;
    } else {
        innerText = &Storage().KeepInnerText(std::move(*text));
    }
}

std::string SimpleXmlNode::GetAttribute(std::string_view attributeKey) const {
    for (const Attribute attribute : attributes) {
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
