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
    : ReverseLineReader(std::move(streamSource), std::move(encoding), DEFAULT_BUFFER_SIZE) {}

ReverseLineReader::ReverseLineReader(StreamSource streamSource, TextEncoding encoding,
                                     std::int32_t bufferSize)
    : streamSource(std::move(streamSource)), encoding(std::move(encoding)),
      characterStartDetector(DetectorFor(this->encoding)),
      bufferSize(BlockSizeFor(this->encoding, bufferSize)) {}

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
    : stream(std::move(stream)), encoding(reader.encoding), bufferSize(reader.bufferSize),
      characterStartDetector(reader.characterStartDetector) {}

void ReverseLineReader::Enumerator::Reset() {
    throw NotSupportedError("");
}

void ReverseLineReader::Enumerator::Dispose() {
    phase = Phase::Finished;
    stream.reset();
    buffer.reset();
    charBuffer.reset();
    reversedPreviousEnd = std::string();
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
    // Room behind the block for the bytes that end a character split across blocks: up to three
    // continuation bytes of a four-byte UTF-8 character.
    buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(bufferSize) + MAX_CARRIED_BYTES);
    charBuffer = std::make_unique_for_overwrite<char[]>(
        encoding.MaxDecodedSize(static_cast<std::size_t>(bufferSize) + MAX_CARRIED_BYTES));
    reversedPreviousEnd.clear();
    leftOverData = 0;
    firstYield = true;
    swallowCarriageReturn = false;
    scanning = false;
    phase = Phase::Running;
}

void ReverseLineReader::Enumerator::ReadBlock() {
    bytesToRead = static_cast<std::int32_t>(std::min<std::int64_t>(position, bufferSize));
    position -= bytesToRead;
    std::streambuf& input = *stream->rdbuf();
    if (input.pubseekpos(std::streampos(position), std::ios::in) == NO_POSITION) {
        throw NotSupportedError("Unable to seek within stream");
    }
    ReadExactly(input, buffer.get(), bytesToRead);
    // The carried bytes wait behind a full block; a shorter block must be joined up with them.
    if (leftOverData > 0 && bytesToRead != bufferSize) {
        std::memmove(buffer.get() + bytesToRead, buffer.get() + bufferSize,
                     static_cast<std::size_t>(leftOverData));
    }
    bytesToRead += leftOverData;

    firstCharPosition = 0;
    while (!characterStartDetector(position + firstCharPosition, buffer.get() + firstCharPosition)) {
        ++firstCharPosition;
        if (firstCharPosition == MAX_CARRIED_BYTES + 1 || firstCharPosition == bytesToRead) {
            throw InvalidDataError("Invalid UTF-8 data");
        }
    }
    leftOverData = firstCharPosition;

    const std::string_view bytes(buffer.get() + firstCharPosition,
                                 static_cast<std::size_t>(bytesToRead - firstCharPosition));
    charsRead = static_cast<std::int32_t>(encoding.DecodeInto(bytes, charBuffer.get()));
    endExclusive = charsRead;
    i = charsRead - 1;
    scanning = true;
}

bool ReverseLineReader::Enumerator::ScanToLineBreak() {
    while (i >= 0) {
        const std::int32_t at = i--;
        const char c = charBuffer[at];
        bool lineBreak = false;
        if (swallowCarriageReturn) {
            swallowCarriageReturn = false;
            if (c == '\n') {
                swallowCarriageReturn = true;
                lineBreak = true;
            } else if (c == '\r') {
                // The carriage return of a carriage-return line-feed pair: no line break of its own.
                --endExclusive;
            }
        } else if (c == '\r') {
            lineBreak = true;
        } else if (c == '\n') {
            swallowCarriageReturn = true;
            lineBreak = true;
        }
        if (!lineBreak) {
            continue;
        }
        // Behind the stream's final line break lies an empty remainder, which is no line.
        const bool emptyRemainder = firstYield && at + 1 == endExclusive && reversedPreviousEnd.empty();
        if (!emptyRemainder) {
            current.assign(charBuffer.get() + at + 1, charBuffer.get() + endExclusive);
            current.append(reversedPreviousEnd.rbegin(), reversedPreviousEnd.rend());
        }
        endExclusive = at;
        firstYield = false;
        reversedPreviousEnd.clear();
        if (!emptyRemainder) {
            return true;
        }
    }
    return false;
}

void ReverseLineReader::Enumerator::EndBlock() {
    scanning = false;
    if (endExclusive > 0) {
        reversedPreviousEnd.append(std::make_reverse_iterator(charBuffer.get() + endExclusive),
                                   std::make_reverse_iterator(charBuffer.get()));
    } else {
        reversedPreviousEnd.clear();
    }
    // These bytes end a character that begins in the next block read.
    if (leftOverData > 0) {
        std::memcpy(buffer.get() + bufferSize, buffer.get(), static_cast<std::size_t>(leftOverData));
    }
}

} // namespace Common
