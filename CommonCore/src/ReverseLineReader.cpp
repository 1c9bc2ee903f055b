#include "CommonCore/ReverseLineReader.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/EndOfStreamError.h"
#include "CommonCore/InvalidDataError.h"
#include "CommonCore/NotSupportedError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

namespace Common {

namespace {

using Detector = bool (*)(std::int64_t position, const char* data);

const std::streampos NO_POSITION = std::streampos(std::streamoff(-1));

bool SingleByteStart(std::int64_t, const char*) {
    return true;
}

bool Utf8Start(std::int64_t, const char* data) {
    const auto byte = static_cast<unsigned char>(*data);
    return byte < 0x80 || byte > 0xBF;
}

// A low surrogate (DC00-DFFF) ends a pair begun in the unit before it, so it is carried back to the
// earlier block like a UTF-8 continuation byte; a pair split across blocks then decodes whole.
bool IsLowSurrogateHighByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xFC) == 0xDC;
}

bool Utf16LittleEndianStart(std::int64_t position, const char* data) {
    return position % 2 == 0 && !IsLowSurrogateHighByte(data[1]);
}

bool Utf16BigEndianStart(std::int64_t position, const char* data) {
    return position % 2 == 0 && !IsLowSurrogateHighByte(data[0]);
}

Detector DetectorFor(const TextEncoding& encoding) {
    switch (encoding.GetForm()) {
    case TextEncoding::Form::SingleByte:
        return &SingleByteStart;
    case TextEncoding::Form::Utf8:
        return &Utf8Start;
    case TextEncoding::Form::Utf16LittleEndian:
        return &Utf16LittleEndianStart;
    case TextEncoding::Form::Utf16BigEndian:
        return &Utf16BigEndianStart;
    default:
        throw ArgumentError("Only single byte, UTF-8 and Unicode encodings are permitted");
    }
}

// A UTF-8 character has at most three continuation bytes.
constexpr std::int32_t MAX_CARRIED_BYTES = 3;

std::int32_t BlockSizeFor(const TextEncoding& encoding, std::int32_t bufferSize) {
    if (bufferSize <= 0) {
        throw ArgumentError("bufferSize must be positive");
    }
    // Whole code units keep every UTF-16 block start on an even position, so the detector's look at
    // the second byte of a unit stays inside the block.
    if (encoding.IsUtf16() && bufferSize % 2 != 0) {
        ++bufferSize;
    }
    return bufferSize;
}

ReverseLineReader::StreamSource FileSource(std::filesystem::path filename) {
    return [filename = std::move(filename)]() -> std::unique_ptr<std::istream> {
        auto file = std::make_unique<std::ifstream>();
        // The reader's block is the buffer; a second one would read ahead into bytes already seen.
        file->rdbuf()->pubsetbuf(nullptr, 0);
        file->open(filename, std::ios::in | std::ios::binary);
        if (!file->is_open()) {
            const int error = errno != 0 ? errno : EIO;
            throw std::filesystem::filesystem_error("Unable to open file for reading", filename,
                                                    std::error_code(error, std::generic_category()));
        }
        return file;
    };
}

bool CanSeek(std::streambuf* buffer) {
    return buffer != nullptr && buffer->pubseekoff(0, std::ios::cur, std::ios::in) != NO_POSITION;
}

// A stream buffer has no "can read" flag. One that is not open for input reports, through in_avail,
// that not even the last byte of a stream that has bytes can be read. Probing there keeps the check
// in the tail, where reading starts anyway.
bool CanRead(std::istream& stream) {
    if (stream.bad()) {
        return false;
    }
    std::streambuf* buffer = stream.rdbuf();
    const std::streampos length = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (length == NO_POSITION || length == std::streampos(0) ||
        buffer->pubseekoff(-1, std::ios::end, std::ios::in) == NO_POSITION) {
        // Nothing to read, or a seek fault that the first advance reports.
        return true;
    }
    return buffer->in_avail() != -1;
}

} // namespace

ReverseLineReader::ReverseLineReader(std::filesystem::path filename)
    : ReverseLineReader(std::move(filename), TextEncoding::Utf8()) {}

ReverseLineReader::ReverseLineReader(std::filesystem::path filename, TextEncoding encoding)
    : ReverseLineReader(FileSource(std::move(filename)), std::move(encoding)) {}

ReverseLineReader::ReverseLineReader(StreamSource streamSource, TextEncoding encoding)
    : ReverseLineReader(std::move(streamSource), std::move(encoding), DEFAULT_BUFFER_SIZE, MAX_BUFFER_SIZE) {}

ReverseLineReader::ReverseLineReader(StreamSource streamSource, TextEncoding encoding,
                                     std::int32_t bufferSize)
    : ReverseLineReader(std::move(streamSource), std::move(encoding), bufferSize, bufferSize) {}

ReverseLineReader::ReverseLineReader(StreamSource streamSource, TextEncoding encoding,
                                     std::int32_t bufferSize, std::int32_t maxBufferSize)
    : streamSource(std::move(streamSource)), encoding(std::move(encoding)),
      characterStartDetector(DetectorFor(this->encoding)),
      bufferSize(BlockSizeFor(this->encoding, bufferSize)),
      maxBufferSize(std::max(this->bufferSize, BlockSizeFor(this->encoding, maxBufferSize))) {}

ReverseLineReader::Enumerator ReverseLineReader::GetEnumerator() const {
    // Returning on a failed check destroys, and so closes, the stream.
    std::unique_ptr<std::istream> stream = streamSource();
    if (!stream || !CanSeek(stream->rdbuf())) {
        throw NotSupportedError("Unable to seek within stream");
    }
    if (!CanRead(*stream)) {
        throw NotSupportedError("Unable to read within stream");
    }
    return Enumerator(std::move(stream), *this);
}

void ReverseLineReader::ReadExactly(std::streambuf& input, char* buffer, std::int32_t bytesToRead) {
    std::int32_t index = 0;
    while (index < bytesToRead) {
        const std::streamsize read = input.sgetn(buffer + index, bytesToRead - index);
        if (read <= 0) {
            const std::int32_t missing = bytesToRead - index;
            throw EndOfStreamError("End of stream reached with " + std::to_string(missing) + " byte" +
                                   (missing == 1 ? "" : "s") + " left to read.");
        }
        index += static_cast<std::int32_t>(read);
    }
}

ReverseLineReader::Enumerator::Enumerator(std::unique_ptr<std::istream> stream,
                                          const ReverseLineReader& reader)
    : stream(std::move(stream)), encoding(reader.encoding), blockSize(reader.bufferSize),
      maxBlockSize(reader.maxBufferSize), characterStartDetector(reader.characterStartDetector),
      scanRawBytes(reader.encoding.IsAsciiTransparent()) {}

void ReverseLineReader::Enumerator::Reset() {
    throw NotSupportedError("");
}

void ReverseLineReader::Enumerator::Dispose() {
    phase = Phase::Finished;
    stream.reset();
    buffer.reset();
    bufferCapacity = 0;
    charBuffer.reset();
    charBufferCapacity = 0;
    scanText = nullptr;
    reversedPreviousEnd = std::string();
    scratch = std::string();
}

bool ReverseLineReader::Enumerator::MoveNext() {
    // Without a stream the enumerator was disposed, finished or moved from.
    if (!stream) {
        return false;
    }
    if (phase == Phase::FirstLineReturned) {
        Dispose();
        return false;
    }
    try {
        // Most lines are found in the block being scanned.
        if (scanning && ScanToLineBreak()) {
            return true;
        }
        return Advance();
    } catch (...) {
        Dispose();
        throw;
    }
}

bool ReverseLineReader::Enumerator::Advance() {
    if (phase == Phase::NotStarted) {
        Start();
    }
    for (;;) {
        if (scanning) {
            if (ScanToLineBreak()) {
                return true;
            }
            EndBlock();
        }
        if (position == 0) {
            break;
        }
        ReadBlock();
    }
    if (leftOverData != 0) {
        throw InvalidDataError("Invalid UTF-8 data at start of stream");
    }
    if (firstYield && reversedPreviousEnd.empty()) {
        // The stream held no text.
        Dispose();
        return false;
    }
    current.assign(reversedPreviousEnd.rbegin(), reversedPreviousEnd.rend());
    phase = Phase::FirstLineReturned;
    return true;
}

void ReverseLineReader::Enumerator::Start() {
    const std::streampos length = stream->rdbuf()->pubseekoff(0, std::ios::end, std::ios::in);
    if (length == NO_POSITION) {
        throw NotSupportedError("Unable to seek within stream");
    }
    position = static_cast<std::int64_t>(length);
    if (encoding.IsUtf16() && position % 2 != 0) {
        throw InvalidDataError("UTF-16 encoding provided, but stream has odd length.");
    }
    reversedPreviousEnd.clear();
    leftOverData = 0;
    firstYield = true;
    swallowCarriageReturn = false;
    scanning = false;
    phase = Phase::Running;
}

namespace {

// Grows a buffer to hold at least size bytes; its old contents are not kept.
void Reserve(std::unique_ptr<char[]>& buffer, std::size_t& capacity, std::size_t size) {
    if (capacity < size) {
        buffer.reset();
        buffer = std::make_unique_for_overwrite<char[]>(size);
        capacity = size;
    }
}

bool IsAscii(const char* text, std::size_t length) {
    // A word at a time: the compiler keeps the loop short, and text is mostly ASCII.
    std::uint64_t high = 0;
    std::size_t k = 0;
    for (; k + 8 <= length; k += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + k, 8);
        high |= word;
    }
    for (; k < length; ++k) {
        high |= static_cast<unsigned char>(text[k]);
    }
    return (high & 0x8080808080808080ULL) == 0;
}

} // namespace

void ReverseLineReader::Enumerator::ReadBlock() {
    bytesToRead = static_cast<std::int32_t>(std::min<std::int64_t>(position, blockSize));
    position -= bytesToRead;
    Reserve(buffer, bufferCapacity, static_cast<std::size_t>(bytesToRead) + MAX_CARRIED_BYTES);
    std::streambuf& input = *stream->rdbuf();
    if (input.pubseekpos(std::streampos(position), std::ios::in) == NO_POSITION) {
        throw NotSupportedError("Unable to seek within stream");
    }
    ReadExactly(input, buffer.get(), bytesToRead);
    // The bytes carried from the block after this one end the character that this block ends with.
    std::memcpy(buffer.get() + bytesToRead, carried, static_cast<std::size_t>(leftOverData));
    bytesToRead += leftOverData;
    // The next block is read further from the tail: a larger one costs fewer calls.
    blockSize = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{blockSize} * 2, maxBlockSize));

    firstCharPosition = 0;
    while (!characterStartDetector(position + firstCharPosition, buffer.get() + firstCharPosition)) {
        ++firstCharPosition;
        if (firstCharPosition == MAX_CARRIED_BYTES + 1 || firstCharPosition == bytesToRead) {
            throw InvalidDataError("Invalid UTF-8 data");
        }
    }
    leftOverData = firstCharPosition;

    const char* const bytes = buffer.get() + firstCharPosition;
    const auto byteCount = static_cast<std::size_t>(bytesToRead - firstCharPosition);
    if (scanRawBytes) {
        // Line breaks are the bytes themselves, and splitting at them never splits a character, so
        // only the lines returned need decoding.
        scanText = bytes;
        charsRead = static_cast<std::int32_t>(byteCount);
        scanTextIsAscii = IsAscii(bytes, byteCount);
    } else {
        Reserve(charBuffer, charBufferCapacity, encoding.MaxDecodedSize(byteCount));
        charsRead = static_cast<std::int32_t>(
            encoding.DecodeInto(std::string_view(bytes, byteCount), charBuffer.get()));
        scanText = charBuffer.get();
        scanTextIsAscii = true;
    }
    scanTextHasCarriageReturn = std::memchr(scanText, '\r', static_cast<std::size_t>(charsRead)) != nullptr;
    endExclusive = charsRead;
    i = charsRead - 1;
    scanning = true;
}

std::int32_t ReverseLineReader::Enumerator::LastLineBreak(std::int32_t end, bool& lineFeed) const {
    const auto* found = static_cast<const char*>(memrchr(scanText, '\n', static_cast<std::size_t>(end)));
    const std::int32_t afterLineFeed = found ? static_cast<std::int32_t>(found - scanText) + 1 : 0;
    if (scanTextHasCarriageReturn) {
        const auto* carriageReturn = static_cast<const char*>(
            memrchr(scanText + afterLineFeed, '\r', static_cast<std::size_t>(end - afterLineFeed)));
        if (carriageReturn) {
            lineFeed = false;
            return static_cast<std::int32_t>(carriageReturn - scanText);
        }
    }
    lineFeed = true;
    return afterLineFeed - 1;
}

void ReverseLineReader::Enumerator::AssignText(std::string& out, std::int32_t begin, std::int32_t end) const {
    const char* const text = scanText + begin;
    const auto length = static_cast<std::size_t>(end - begin);
    if (scanTextIsAscii) {
        out.assign(text, length);
    } else {
        DecodeText(out, text, length);
    }
}

void ReverseLineReader::Enumerator::DecodeText(std::string& out, const char* text, std::size_t length) const {
    if (encoding.GetForm() == TextEncoding::Form::Utf8 && IsAscii(text, length)) {
        out.assign(text, length);
        return;
    }
    out.resize(encoding.MaxDecodedSize(length));
    out.resize(encoding.DecodeInto(std::string_view(text, length), out.data()));
}

bool ReverseLineReader::Enumerator::ScanToLineBreak() {
    // Kept in locals while scanning: this runs once per line.
    std::int32_t scan = i;
    std::int32_t end = endExclusive;
    bool swallow = swallowCarriageReturn;
    bool found = false;
    while (scan >= 0) {
        std::int32_t at;
        bool lineFeed = false;
        if (swallow) {
            swallow = false;
            const char c = scanText[scan];
            if (c == '\r') {
                // The carriage return of a carriage-return line-feed pair: no line break of its own.
                --end;
                --scan;
                continue;
            }
            if (c == '\n') {
                at = scan;
                lineFeed = true;
            } else {
                at = LastLineBreak(scan, lineFeed);
            }
        } else {
            at = LastLineBreak(scan + 1, lineFeed);
        }
        if (at < 0) {
            scan = -1;
            break;
        }
        scan = at - 1;
        // A line feed may be the second half of a carriage-return line-feed pair.
        swallow = lineFeed;
        // Behind the stream's final line break lies an empty remainder, which is no line.
        const bool emptyRemainder = firstYield && at + 1 == end && reversedPreviousEnd.empty();
        if (!emptyRemainder) {
            AssignText(current, at + 1, end);
            if (!reversedPreviousEnd.empty()) {
                current.append(reversedPreviousEnd.rbegin(), reversedPreviousEnd.rend());
                reversedPreviousEnd.clear();
            }
        }
        end = at;
        firstYield = false;
        if (!emptyRemainder) {
            found = true;
            break;
        }
    }
    i = scan;
    endExclusive = end;
    swallowCarriageReturn = swallow;
    return found;
}

void ReverseLineReader::Enumerator::EndBlock() {
    scanning = false;
    if (endExclusive > 0) {
        AssignText(scratch, 0, endExclusive);
        reversedPreviousEnd.append(scratch.rbegin(), scratch.rend());
    } else {
        reversedPreviousEnd.clear();
    }
    // These bytes end a character that begins in the next block read.
    std::memcpy(carried, buffer.get(), static_cast<std::size_t>(leftOverData));
}

} // namespace Common
