#include "CommonCore/Xml/SimpleXmlReader.h"

#include "CommonCore/StringExtensions.h"
#include "Engine/Core/Compat.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>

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

    // Returns a line number starting at 1. The position must not be lower than in the previous
    // call, since only the newlines between the two are counted.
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

constexpr size_t CHUNK = 16;

// One bit per byte of the sixteen at text + base that equals one of Cs; near the end of the text only
// the bytes inside it are looked at.
template <char... Cs> inline uint32_t Matches(const char* text, size_t size, size_t base) {
#if defined(__SSE2__)
    if (base + CHUNK <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + base));
        const __m128i hits = (_mm_cmpeq_epi8(bytes, _mm_set1_epi8(Cs)) | ...);
        return static_cast<uint32_t>(_mm_movemask_epi8(hits));
    }
#endif
    uint32_t mask = 0;
    for (size_t i = base; i < size && i < base + CHUNK; ++i) {
        mask |= static_cast<uint32_t>(((text[i] == Cs) || ...)) << (i - base);
    }
    return mask;
}

inline size_t LowestBit(uint32_t mask) {
    return static_cast<size_t>(__builtin_ctz(mask));
}
inline size_t LowestBit64(uint64_t mask) {
    return static_cast<size_t>(__builtin_ctzll(mask));
}
inline size_t HighestBit64(uint64_t mask) {
    return 63 - static_cast<size_t>(__builtin_clzll(mask));
}
// The bits below position n (n < 64).
inline uint64_t Below(size_t n) {
    return (uint64_t{1} << n) - 1;
}

// What a tag's reading looks for in up to sixty-four bytes at once, one bit per byte, and how many bytes
// were looked at.
struct Window {
    uint64_t space;
    uint64_t end; // ">"
    uint64_t equals;
    uint64_t quote;
    uint64_t open;  // "<", for the next tag
    uint64_t blank; // white space, for the text after the tag
    size_t loaded;
};
constexpr size_t WINDOW = 64;

#if defined(__SSE2__)
// One bit per blank byte of the sixteen: a space, or a byte from 9 (tab) to 13 (carriage return), those
// whose value less 9 is at most 4.
inline uint32_t BlankBits(__m128i bytes) {
    const __m128i fromTab = _mm_sub_epi8(bytes, _mm_set1_epi8(9));
    const __m128i controls = _mm_cmpeq_epi8(_mm_max_epu8(fromTab, _mm_set1_epi8(4)), _mm_set1_epi8(4));
    return static_cast<uint32_t>(_mm_movemask_epi8(controls | _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
}
#endif

// The window at p, sixteen bytes at a time up to the stretch that holds a ">" (what a tag's reading
// needs lies before it); all sixty-four bytes must lie inside the text.
inline Window LoadWindow(const char* p) {
    Window w{0, 0, 0, 0, 0, 0, WINDOW};
#if defined(__SSE2__)
    for (size_t k = 0; k < WINDOW; k += CHUNK) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        auto bits = [&bytes](char c) {
            return static_cast<uint64_t>(
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))));
        };
        w.space |= bits(' ') << k;
        w.equals |= bits('=') << k;
        w.quote |= bits('"') << k;
        if (const uint64_t end = bits('>'); end != 0) {
            // Only the bytes after the ">" are looked at for the next tag and the text before it: they
            // all lie in this stretch.
            w.open = bits('<') << k;
            w.blank = static_cast<uint64_t>(BlankBits(bytes)) << k;
            w.end = end << k;
            w.loaded = k + CHUNK;
            break;
        }
    }
#else
    for (size_t k = 0; k < WINDOW; ++k) {
        w.space |= static_cast<uint64_t>(p[k] == ' ') << k;
        w.end |= static_cast<uint64_t>(p[k] == '>') << k;
        w.equals |= static_cast<uint64_t>(p[k] == '=') << k;
        w.quote |= static_cast<uint64_t>(p[k] == '"') << k;
        w.open |= static_cast<uint64_t>(p[k] == '<') << k;
        w.blank |= static_cast<uint64_t>(StringExtensions::IsWhiteSpace(p[k])) << k;
    }
#endif
    return w;
}

// A stack that keeps its first N items in place and moves to the heap beyond them, so that reading a
// small text allocates nothing for it.
template <typename T, size_t N> class InlineStack {
public:
    InlineStack() = default;
    InlineStack(const InlineStack&) = delete;
    InlineStack& operator=(const InlineStack&) = delete;

    void push_back(T item) {
        if (count == capacity) {
            Grow();
        }
        items[count++] = item;
    }
    T& back() { return items[count - 1]; }
    void pop_back() { --count; }
    // Drops the items from newSize on.
    void shrink(size_t newSize) { count = newSize; }
    size_t size() const { return count; }
    const T& operator[](size_t index) const { return items[index]; }

private:
    void Grow() {
        auto larger = Engine::Compat::MakeUniqueForOverwrite<T[]>(capacity * 2);
        std::copy_n(items, count, larger.get());
        spill = std::move(larger);
        items = spill.get();
        capacity *= 2;
    }

    T inPlace[N];
    T* items = inPlace;
    size_t count = 0;
    size_t capacity = N;
    std::unique_ptr<T[]> spill;
};

// A limit of the node's lists and attribute lengths, far beyond any configuration text.
template <typename T> uint32_t Count(T value) {
    if (value > UINT32_MAX) {
        throw std::length_error("SimpleXmlReader: text too large");
    }
    return static_cast<uint32_t>(value);
}

} // namespace

// The state of one reading: the text, the open elements and the lists being gathered. Every byte of the
// text is looked at once, except the few bytes a comment's end is checked against: the search for a
// tag's ">" also finds the end of its name and its attributes, and the search for the "<" after a tag
// also delimits the tag's text. The tree keeps copies of what it needs of the text: each tag's name and
// attributes in one piece of the arena, and inner texts in its strings.
class SimpleXmlReader::Scan {
public:
    Scan(std::string_view xml, SimpleXmlNode& document)
        : text(xml.data()), size(xml.size()), arena(*document.Arena()), root(document), current(&document),
          lines(xml) {
        openMarks.push_back(0);
    }

    void Run() {
        size_t tagStart = Find<'<'>(0);
        while (tagStart != NPOS) {
            if (IsStartComment(text, size, tagStart)) {
                // The first ">" preceded by "--" after the "<"; "<!-->" is a whole comment.
                const size_t commentEnd = FindCommentEnd(tagStart + 4);
                if (commentEnd == NPOS) {
                    break;
                }
                tagStart = Find<'<'>(commentEnd + 1);
                continue;
            }
            const char next = tagStart + 1 < size ? text[tagStart + 1] : '\0';
            if (next == '/') {
                tagStart = ClosingTag(tagStart);
                continue;
            }
            if (next == '>') {
                Engine::Log::Warning("Xml line " + std::to_string(lines.LineAt(tagStart)) +
                                     ": empty tag \"<>\" ignored");
                tagStart = Find<'<'>(tagStart + 2);
                continue;
            }
            tagStart = Element(tagStart);
        }
        while (current != &root) {
            Close();
        }
        Close();
    }

private:
    struct Gathered {
        size_t name;
        size_t nameLength;
        size_t valueLength; // the value starts two bytes after the name
    };

    template <char C> size_t Find(size_t from) const {
        for (size_t base = from; base < size; base += CHUNK) {
            if (const uint32_t mask = Matches<C>(text, size, base); mask != 0) {
                return base + LowestBit(mask);
            }
        }
        return NPOS;
    }

    size_t FindCommentEnd(size_t from) const {
        for (size_t end = Find<'>'>(from); end != NPOS; end = Find<'>'>(end + 1)) {
            if (IsEndComment(text, end)) {
                return end;
            }
        }
        return NPOS;
    }

    // Reads the closing tag whose "<" is at tagStart and returns the next "<" after it, or NPOS. Its ">"
    // and the next "<" mostly lie in the thirty-two bytes from its start, looked at once.
    [[gnu::always_inline]] size_t ClosingTag(size_t tagStart) {
        size_t tagEnd = NPOS;
        size_t searchFrom = 0;
        if (tagStart + 2 * CHUNK <= size) {
            const uint32_t ends =
                Matches<'>'>(text, size, tagStart) | Matches<'>'>(text, size, tagStart + CHUNK) << 16;
            if (ends != 0) {
                tagEnd = tagStart + LowestBit(ends);
                CloseElement(tagStart, tagEnd);
                const uint32_t opens =
                    (Matches<'<'>(text, size, tagStart) | Matches<'<'>(text, size, tagStart + CHUNK) << 16) &
                    ~((2u << LowestBit(ends)) - 1);
                if (opens != 0) {
                    return tagStart + LowestBit(opens);
                }
                searchFrom = tagStart + 2 * CHUNK;
            }
        }
        if (tagEnd == NPOS) {
            tagEnd = Find<'>'>(tagStart + 1);
            if (tagEnd == NPOS) {
                return NPOS;
            }
            CloseElement(tagStart, tagEnd);
            searchFrom = tagEnd + 1;
        }
        return Find<'<'>(searchFrom);
    }

    // The first position in [from, to) whose byte is not white space, or to. Sixteen bytes at a time:
    // the text between two tags is mostly a line break and an indent.
    size_t SkipWhiteSpace(size_t from, size_t to) const {
        for (size_t base = from; base < to; base += CHUNK) {
            const uint32_t blank = Matches<' ', '\t', '\n', '\v', '\f', '\r'>(text, size, base);
            if (const uint32_t other = ~blank & 0xFFFFu; other != 0) {
                return std::min(to, base + LowestBit(other));
            }
        }
        return to;
    }

    // Reads the element whose "<" is at tagStart and returns the next "<" after it, or NPOS.
    [[gnu::always_inline]] size_t Element(size_t tagStart) {
        const size_t nameStart = tagStart + 1;
        size_t nameEnd = NPOS;
        const size_t tagEnd = ScanTag(nameStart, nameEnd);
        if (tagEnd == NPOS) {
            return NPOS;
        }
        // A trailing "/" is cut off the tag text: the element is not entered.
        const bool selfClosing = text[tagEnd - 1] == '/';
        if (selfClosing && nameEnd == tagEnd) {
            --nameEnd;
        }
        const bool descend = !selfClosing && text[nameStart] != '!' && text[nameStart] != '?';

        // Only the text up to the next tag of any kind belongs to this element; without a next tag the
        // element has none.
        const size_t nextTag = nextOpen != NPOS ? nextOpen : Find<'<'>(openSearchFrom);
        const std::optional<std::string>* innerText = &SimpleXmlNode::EMPTY_TEXT;
        if (nextOpen != NPOS) {
            // All of it lies in the tag's window: its first and last byte that are not blank, if any.
            const uint64_t between = Below(nextOpen - windowFrom) & ~Below(tagEnd + 1 - windowFrom);
            if (const uint64_t shown = between & ~windowBlank; shown != 0) {
                const size_t begin = windowFrom + LowestBit64(shown);
                const size_t end = windowFrom + HighestBit64(shown) + 1;
                innerText = &arena.KeepInnerText(std::string_view(text + begin, end - begin));
            }
        } else if (nextTag != NPOS) {
            size_t begin = SkipWhiteSpace(tagEnd + 1, nextTag);
            size_t end = nextTag;
            if (begin != end) {
                while (StringExtensions::IsWhiteSpace(text[end - 1])) {
                    --end;
                }
                innerText = &arena.KeepInnerText(std::string_view(text + begin, end - begin));
            }
        }

        // The name and the attributes lie in one stretch of the tag, from the name to the end of the
        // last value: it is kept whole, after the node and its attribute list, in one piece of the
        // arena, and both look into it. Every length in it is at most the stretch's.
        using Entry = XmlStorage::AttributeList::Entry;
        const size_t attributeCount = gatheredCount;
        const size_t stretch = Count((attributeCount != 0 ? gatheredTo : nameEnd) - nameStart);
        const size_t listBytes = attributeCount * sizeof(Entry);
        static_assert(sizeof(SimpleXmlNode) % alignof(Entry) == 0 &&
                      alignof(SimpleXmlNode) >= alignof(Entry));
        constexpr size_t NODE_BYTES = sizeof(SimpleXmlNode);
        char* const piece =
            static_cast<char*>(arena.Allocate(NODE_BYTES + listBytes + stretch, alignof(SimpleXmlNode),
                                              NODE_BYTES + listBytes + std::max(stretch, WINDOW)));
        auto* const entries = reinterpret_cast<Entry*>(piece + NODE_BYTES);
        char* const kept = piece + NODE_BYTES + listBytes;
        if (stretch <= WINDOW && nameStart + WINDOW <= size) {
            std::memcpy(kept, text + nameStart, WINDOW); // one fixed copy, the bytes after it unused
        } else {
            std::memcpy(kept, text + nameStart, stretch);
        }

        auto* const node = new (piece)
            SimpleXmlNode(kept, static_cast<uint32_t>(nameEnd - nameStart), current, arena, *innerText);
        if (attributeCount != 0) {
            for (size_t i = 0; i < attributeCount; ++i) {
                const Gathered& attribute = gathered[i];
                new (entries + i)
                    Entry{kept + (attribute.name - nameStart), static_cast<uint32_t>(attribute.nameLength),
                          static_cast<uint32_t>(attribute.valueLength)};
            }
            node->attributes.items = entries;
            node->attributes.count = node->attributes.capacity = static_cast<uint32_t>(attributeCount);
        }
        openChildren.push_back(node);
        if (descend) {
            openMarks.push_back(openChildren.size());
            current = node;
        }
        return nextTag;
    }

    // The bytes of one stretch of sixteen that a tag's reading looks for.
    struct Chunk {
        uint32_t space;
        uint32_t end; // ">"
        uint32_t equals;
        uint32_t quote;
    };

    Chunk Load(size_t base) const {
        return {Matches<' '>(text, size, base), Matches<'>'>(text, size, base),
                Matches<'='>(text, size, base), Matches<'"'>(text, size, base)};
    }

    // From the first character after "<" to the ">": the name ends at the first space (tabs and line
    // breaks stay in it), and from there each equals sign directly followed by a double quote starts a
    // value that runs to the next double quote, named by the text after the last space before the
    // equals sign (that space may lie inside an earlier value). The attributes go to gathered; a
    // repeated name replaces the earlier value in place. Returns the position of ">", or NPOS when the
    // text ends first.
    [[gnu::always_inline]] size_t ScanTag(size_t from, size_t& nameEnd) {
        gatheredCount = 0;
        nextOpen = NPOS;
        if (from + WINDOW <= size) {
            if (const size_t tagEnd = ScanShortTag(from, nameEnd); tagEnd != NPOS) {
                return tagEnd;
            }
        }
        const size_t tagEnd = ScanLongTag(from, nameEnd);
        openSearchFrom = tagEnd + 1;
        return tagEnd;
    }

    // ScanTag for a tag whose ">" lies in the sixty-four bytes from its first character: every byte
    // it looks for is found with bit operations on one window, without a branch per byte found.
    // Returns NPOS, with nothing gathered, when the tag is longer.
    [[gnu::always_inline]] size_t ScanShortTag(size_t from, size_t& nameEnd) {
        const Window window = LoadWindow(text + from);
        if (window.end == 0) {
            return NPOS;
        }
        const size_t tagEnd = LowestBit64(window.end);
        // The next tag, when it starts in the bytes already looked at; else where to look for it.
        const uint64_t opensAfter = tagEnd + 1 < WINDOW ? window.open & ~Below(tagEnd + 1) : 0;
        nextOpen = opensAfter != 0 ? from + LowestBit64(opensAfter) : NPOS;
        openSearchFrom = from + window.loaded;
        windowFrom = from;
        windowBlank = window.blank;
#if defined(__SSE2__)
        if (opensAfter == 0 && window.loaded < WINDOW) {
            // Mostly a line break and an indent lie between the ">" and the next tag: the stretch after
            // the window finds both, inside the window's sixty-four bytes.
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from + window.loaded));
            const uint32_t opens =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))));
            if (opens != 0) {
                nextOpen = from + window.loaded + LowestBit(opens);
                windowBlank |= static_cast<uint64_t>(BlankBits(bytes)) << window.loaded;
            } else {
                openSearchFrom += CHUNK;
            }
        }
#endif
        const uint64_t inside = Below(tagEnd);
        const uint64_t spaces = window.space & inside;
        if (spaces == 0) {
            nameEnd = from + tagEnd;
            return from + tagEnd;
        }
        nameEnd = from + LowestBit64(spaces);
        const uint64_t quotes = window.quote & inside;
        // Equals signs directly followed by a double quote, each after the name's end.
        uint64_t starts = window.equals & (quotes >> 1) & ~Below(LowestBit64(spaces));
        // Gathered in place (a window holds fewer attributes than there is room for), counted in locals.
        static_assert(GATHERED_IN_PLACE * 4 >= WINDOW, "an attribute takes at least four bytes: ' =\"\"'");
        Gathered* const into = gathered;
        size_t count = 0;
        while (starts != 0) {
            const size_t equals = LowestBit64(starts);
            const uint64_t closing = quotes & ~Below(equals + BEGIN_QUOTE.size());
            if (closing == 0) {
                break; // a value not closed inside the tag is dropped, and so is everything after it
            }
            const size_t valueEnd = LowestBit64(closing);
            const size_t name = HighestBit64(spaces & Below(equals)) + 1;
            const Gathered attribute{from + name, equals - name, valueEnd - (equals + BEGIN_QUOTE.size())};
            gatheredTo = from + valueEnd;
            // A name written again replaces the earlier value in its place.
            size_t at = 0;
            while (at < count &&
                   (into[at].nameLength != attribute.nameLength ||
                    std::memcmp(text + into[at].name, text + attribute.name, attribute.nameLength) != 0)) {
                ++at;
            }
            into[at] = attribute;
            count += at == count ? 1 : 0;
            // The next attribute is looked for after the closing quote.
            starts &= ~Below(valueEnd + 1);
        }
        gatheredCount = count;
        return from + tagEnd;
    }

    size_t ScanLongTag(size_t from, size_t& nameEnd) {
        size_t base = from;
        Chunk chunk = Load(base);
        size_t spaceBefore = NPOS; // the last space in the stretches before the current one
        // The first position at or after at whose byte is one of those Select picks from a stretch.
        auto next = [&](auto select, size_t at) -> size_t {
            while (true) {
                if (at >= base + CHUNK) {
                    if (chunk.space != 0) {
                        spaceBefore = base + 31 - static_cast<size_t>(__builtin_clz(chunk.space));
                    }
                    base += CHUNK;
                    if (base >= size) {
                        return NPOS;
                    }
                    chunk = Load(base);
                    continue;
                }
                if (const uint32_t mask = select(chunk) & (~0u << (at - base)); mask != 0) {
                    return base + LowestBit(mask);
                }
                at = base + CHUNK;
            }
        };
        auto spaceOrEnd = [](const Chunk& c) { return c.space | c.end; };
        auto equalsOrEnd = [](const Chunk& c) { return c.equals | c.end; };
        auto quoteOrEnd = [](const Chunk& c) { return c.quote | c.end; };

        size_t at = next(spaceOrEnd, from);
        if (at == NPOS || text[at] == '>') {
            nameEnd = at;
            return at;
        }
        nameEnd = at;
        for (at = next(equalsOrEnd, at + 1); at != NPOS; at = next(equalsOrEnd, at + 1)) {
            if (text[at] == '>') {
                return at;
            }
            if (at + 1 >= size || text[at + 1] != BEGIN_QUOTE[1]) {
                continue;
            }
            // The equals sign lies in the current stretch; so may the last space before it.
            const uint32_t spaces = chunk.space & ((1u << (at - base)) - 1);
            const size_t lastSpace =
                spaces != 0 ? base + 31 - static_cast<size_t>(__builtin_clz(spaces)) : spaceBefore;
            const size_t equals = at;
            at = next(quoteOrEnd, at + BEGIN_QUOTE.size());
            if (at == NPOS || text[at] == '>') {
                return at; // a value not closed inside the tag is dropped
            }
            const size_t name = lastSpace + 1;
            Gather({name, equals - name, at - (equals + BEGIN_QUOTE.size())});
        }
        return NPOS;
    }

    void Gather(const Gathered& attribute) {
        // Names start after the last space before their equals sign, so they come in the order of the
        // text: the last one ends the stretch the attributes lie in.
        gatheredTo = attribute.name + attribute.nameLength + BEGIN_QUOTE.size() + attribute.valueLength;
        const std::string_view name(text + attribute.name, attribute.nameLength);
        for (Gathered& earlier : std::span(gathered, gatheredCount)) {
            if (std::string_view(text + earlier.name, earlier.nameLength) == name) {
                earlier = attribute; // the same name, written later: its place stays
                return;
            }
        }
        if (gatheredCount == gatheredCapacity) {
            auto larger = Engine::Compat::MakeUniqueForOverwrite<Gathered[]>(gatheredCapacity * 2);
            std::copy_n(gathered, gatheredCount, larger.get());
            gatheredSpill = std::move(larger);
            gathered = gatheredSpill.get();
            gatheredCapacity *= 2;
        }
        gathered[gatheredCount++] = attribute;
    }

    [[gnu::always_inline]] void CloseElement(size_t tagStart, size_t tagEnd) {
        if (current == &root) {
            UnmatchedClosingTag(tagStart, tagEnd);
            return;
        }
        Close();
    }

    // Going above the root would leave no node to add the next elements to.
    [[gnu::noinline, gnu::cold]] void UnmatchedClosingTag(size_t tagStart, size_t tagEnd) {
        Engine::Log::Warning("Xml line " + std::to_string(lines.LineAt(tagStart)) + ": closing tag \"" +
                             std::string(text + tagStart, tagEnd - tagStart + 1) +
                             "\" has no open element; ignored");
    }

    // The current element gets its children, gathered since it was entered, in one list of their size;
    // the element above it becomes the current one.
    [[gnu::always_inline]] void Close() {
        const size_t mark = openMarks.back();
        openMarks.pop_back();
        const size_t count = openChildren.size() - mark;
        if (count != 0) {
            auto* const items = static_cast<SimpleXmlNode::ChildPointer*>(arena.Allocate(
                count * sizeof(SimpleXmlNode::ChildPointer), alignof(SimpleXmlNode::ChildPointer)));
            for (size_t i = 0; i < count; ++i) {
                new (items + i) SimpleXmlNode::ChildPointer(openChildren[mark + i]);
            }
            current->children.items = items;
            current->children.count = current->children.capacity = Count(count);
            openChildren.shrink(mark);
        }
        current = current->parentNode;
    }

    const char* const text;
    const size_t size;
    XmlStorage::Arena& arena;
    SimpleXmlNode& root;
    SimpleXmlNode* current;
    LineCounter lines;
    // The elements read but not yet given to their parent's list, children of the open elements in
    // document order; openMarks holds, for each open element from the root down, where its own begin.
    // Room in place for a small text's open elements and their children, so that a short configuration
    // text reads with no allocation for them.
    static constexpr size_t OPEN_ROOM = 64;
    InlineStack<SimpleXmlNode*, OPEN_ROOM> openChildren;
    InlineStack<size_t, OPEN_ROOM / 4> openMarks;
    // The attributes of the tag being read: a few in place, more in a larger array.
    static constexpr size_t GATHERED_IN_PLACE = 16;
    Gathered gatheredInPlace[GATHERED_IN_PLACE];
    Gathered* gathered = gatheredInPlace;
    size_t gatheredCount = 0;
    size_t gatheredCapacity = GATHERED_IN_PLACE;
    std::unique_ptr<Gathered[]> gatheredSpill;
    size_t gatheredTo = 0; // the end of the stretch of the text they lie in
    // Found by the tag's reading: the next "<" after its ">" (NPOS when not seen), and the first
    // position not looked at for it.
    size_t nextOpen = NPOS;
    size_t openSearchFrom = 0;
    // The window the tag was read from, when nextOpen was found in it: its first position and blanks.
    size_t windowFrom = 0;
    uint64_t windowBlank = 0;
};

std::unique_ptr<SimpleXmlNode> SimpleXmlReader::Read(const char* xml) {
    // Building a string_view from a null pointer is undefined, so null is read as empty text and
    // gives a root without children.
    return Read(xml == nullptr ? std::string_view{} : std::string_view{xml});
}

std::unique_ptr<SimpleXmlNode> SimpleXmlReader::Read(std::string_view xml) {
    auto root = std::make_unique<SimpleXmlNode>();
    root->Own(XmlStorage::Arena::Make(xml.size()));
    Scan(xml, *root).Run();
    return root;
}

bool SimpleXmlReader::IsStartComment(const char* xml, size_t size, size_t startIndex) {
    if (size - startIndex < 4) {
        return false;
    }
    // The four bytes compared at once.
    uint32_t bytes;
    uint32_t start;
    std::memcpy(&bytes, xml + startIndex, sizeof bytes);
    std::memcpy(&start, "<!--", sizeof start);
    return bytes == start;
}

bool SimpleXmlReader::IsEndComment(const char* xml, size_t tagEndIndex) {
    return tagEndIndex >= 2 && xml[tagEndIndex - 1] == '-' && xml[tagEndIndex - 2] == '-';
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
        for (const SimpleXmlNode::Attribute attribute : child.Attributes()) {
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
