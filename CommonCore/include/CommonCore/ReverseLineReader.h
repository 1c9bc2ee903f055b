#pragma once

#include "CommonCore/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Common {

// The lines of a text file or stream, from the last line to the first, produced lazily. The stream is
// read backwards in fixed-size blocks, so taking the last few lines of a large file reads only its
// tail. Lines come out as UTF-8 without their line breaks; a line feed, a carriage return and a
// carriage return followed by a line feed each end a line, and the empty remainder behind the final
// line break is not a line. Works for single-byte encodings, UTF-8 and UTF-16. Ill-formed text
// becomes replacement characters, and the lines never depend on the block size; the only failures of
// the text itself are UTF-16 of odd length and UTF-8 that opens with continuation bytes.
//
// for (const std::string& line : ReverseLineReader(path)) { ... }
class ReverseLineReader {
public:
    // Called once per enumeration; the enumeration owns the stream it returns and closes it by
    // destroying it. The stream is read through its buffer, so only a bad stream counts as unreadable.
    using StreamSource = std::function<std::unique_ptr<std::istream>()>;

    static constexpr std::int32_t DEFAULT_BUFFER_SIZE = 4096;
    // Without a block size given, blocks start at DEFAULT_BUFFER_SIZE and double up to this as an
    // enumeration goes on: the last few lines still cost a few small reads, while a whole file is read
    // in few calls.
    static constexpr std::int32_t MAX_BUFFER_SIZE = 1 << 17;

    // How a file opened by name is read.
    enum class FileAccess : std::uint8_t {
        // Read in blocks: safe whatever other programs do to the file meanwhile.
        Stream,
        // Mapped read-only and scanned in place where the system allows (a stream otherwise): much
        // faster for whole files, but a mapped file must not be cut short while an enumeration of it
        // runs, since its lost pages then fault and end the process. Only for files nobody shrinks.
        Mapped,
    };

    // Reads the file as UTF-8.
    explicit ReverseLineReader(std::filesystem::path filename);
    // Opens the file anew for every enumeration. A file that cannot be opened fails the enumeration
    // with a std::filesystem::filesystem_error naming it.
    ReverseLineReader(std::filesystem::path filename, TextEncoding encoding,
                      FileAccess access = FileAccess::Stream);
    ReverseLineReader(StreamSource streamSource, TextEncoding encoding);
    // Every block has the size given, which is a tuning knob: small blocks let tests split line breaks
    // and characters across block boundaries. UTF-16 blocks are rounded up to whole code units; a size
    // below 1 is an ArgumentError.
    ReverseLineReader(StreamSource streamSource, TextEncoding encoding, std::int32_t bufferSize);

    // One pass over the lines of one fresh stream.
    class Enumerator {
    public:
        Enumerator(Enumerator&&) noexcept = default;
        Enumerator& operator=(Enumerator&&) noexcept = default;

        // Makes the next line current; false once the first line of the stream has been passed, and
        // always false on a disposed or moved-from enumerator.
        bool MoveNext();
        // The line made current by the last successful MoveNext.
        const std::string& Current() const { return current; }
        // An enumeration cannot be restarted; ask the reader for a new one.
        [[noreturn]] void Reset();
        // Closes the stream and releases the buffers; later MoveNext calls return false.
        void Dispose();

    private:
        friend class ReverseLineReader;
        enum class Phase : std::uint8_t { NotStarted, Running, FirstLineReturned, Finished };

        Enumerator(std::unique_ptr<std::istream> stream, const ReverseLineReader& reader);

        bool Advance();
        void Start();
        void ReadBlock();
        bool ScanToLineBreak();
        void EndBlock();
        // The last line break in scanText[0, end), or -1; lineFeed tells which kind it is.
        std::int32_t LastLineBreak(std::int32_t end, bool& lineFeed) const;
        // out = the text of scanText[begin, end) as UTF-8.
        void AssignText(std::string& out, std::int32_t begin, std::int32_t end) const;
        void DecodeText(std::string& out, const char* text, std::size_t length) const;

        std::unique_ptr<std::istream> stream;
        TextEncoding encoding;
        std::int32_t blockSize;
        std::int32_t maxBlockSize;
        bool (*characterStartDetector)(std::int64_t position, const char* data);
        // Line breaks are found in the raw bytes and only the lines returned are decoded; otherwise
        // (UTF-16) each block is decoded whole first.
        bool scanRawBytes;
        Phase phase = Phase::NotStarted;

        // Everything before position is still unread.
        std::int64_t position = 0;
        // The whole stream, where it is a mapped file; blocks are then scanned in place.
        const char* mapped = nullptr;
        // The bytes of the current block, followed by the bytes carried from the block after it.
        const char* block = nullptr;
        // A block plus room for the bytes carried from the block read before it.
        std::unique_ptr<char[]> buffer;
        std::size_t bufferCapacity = 0;
        // The decoded block, as UTF-8, where blocks are decoded whole. Scanning its bytes for line
        // breaks is safe: CR and LF never occur inside a multi-byte UTF-8 sequence.
        std::unique_ptr<char[]> charBuffer;
        std::size_t charBufferCapacity = 0;
        // What the current block is scanned in: its raw bytes from its first character start on, or
        // its decoded text.
        const char* scanText = nullptr;
        // No byte of scanText has its high bit set, so a part of it is already UTF-8.
        bool scanTextIsAscii = false;
        // The line breaks of scanText, 64 characters to a pair of words: carriage returns and line
        // feeds, then line feeds alone.
        std::vector<std::uint64_t> lineBreakBits;
        // Bytes at the front of the last block that end a character begun earlier in the stream, kept
        // for the next block read: at most three UTF-8 continuation bytes, or one UTF-16 low surrogate.
        std::int32_t leftOverData = 0;
        char carried[4] = {};
        // The end part of the line being assembled, from blocks already scanned. Kept reversed so that
        // putting an earlier block's part in front is an append, and a long line costs linear time.
        std::string reversedPreviousEnd;
        std::string scratch;
        bool firstYield = true;
        bool swallowCarriageReturn = false;
        bool scanning = false;
        std::int32_t bytesToRead = 0;
        std::int32_t firstCharPosition = 0;
        // The length of scanText.
        std::int32_t charsRead = 0;
        // Characters of scanText from this index on are consumed.
        std::int32_t endExclusive = 0;
        std::int32_t i = -1;
        std::string current;
    };

    // Input iterator over the lines of one enumeration, for range-for and the ranges library.
    class Iterator {
    public:
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Iterator(Iterator&&) noexcept = default;
        Iterator& operator=(Iterator&&) noexcept = default;

        const std::string& operator*() const { return enumerator.Current(); }
        const std::string* operator->() const { return &enumerator.Current(); }
        Iterator& operator++() {
            hasCurrent = enumerator.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return !it.hasCurrent; }

    private:
        friend class ReverseLineReader;
        explicit Iterator(Enumerator newEnumerator) : enumerator(std::move(newEnumerator)) {
            hasCurrent = this->enumerator.MoveNext();
        }

        Enumerator enumerator;
        bool hasCurrent = false;
    };

    // Calls the stream source at once and checks the stream; nothing is read until the first
    // MoveNext. Fails with NotSupportedError if the stream cannot seek or cannot be read.
    Enumerator GetEnumerator() const;
    // Starts an enumeration and reads up to the last line.
    Iterator begin() const { return Iterator(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

    // Reads exactly bytesToRead bytes into buffer from index 0, or fails with EndOfStreamError.
    static void ReadExactly(std::streambuf& input, char* buffer, std::int32_t bytesToRead);

private:
    ReverseLineReader(StreamSource streamSource, TextEncoding encoding, std::int32_t bufferSize,
                      std::int32_t maxBufferSize);

    StreamSource streamSource;
    TextEncoding encoding;
    // Whether the byte at an absolute stream position begins a character. For UTF-16 it may look at
    // the byte after it, which the reader guarantees is in the buffer. Picked first, so that a refused
    // encoding is the error a construction reports.
    bool (*characterStartDetector)(std::int64_t position, const char* data);
    std::int32_t bufferSize;
    std::int32_t maxBufferSize;
};

} // namespace Common
