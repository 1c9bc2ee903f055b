#include "CommonCore/ReverseLineReader.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/EndOfStreamError.h"
#include "CommonCore/InvalidDataError.h"
#include "CommonCore/NotSupportedError.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The largest block scanned in place in a mapped file.
constexpr std::int32_t MAPPED_BLOCK_SIZE = 1 << 19;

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

// A read-only mapping of a whole file as a seekable stream buffer. The reader scans the mapping in
// place instead of copying blocks out of it, and only the pages it scans, plus a bounded stretch in
// front of them, are ever read in, so the last lines of a large file still cost only its tail.
class MappedFile final : public std::streambuf {
public:
    MappedFile(void* newAddress, std::size_t newSize)
        : address(newAddress), size(newSize), pageSize(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
        char* const begin = static_cast<char*>(newAddress);
        setg(begin, begin + newSize, begin + newSize);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() override {
        if (worker.joinable()) {
            {
                const std::lock_guard lock(mutex);
                stopping = true;
            }
            wake.notify_one();
            worker.join();
        }
        munmap(address, size);
    }

    const char* Data() const { return eback(); }

    // The reader has moved on to the block at offset, going backwards, and never looks behind the block
    // it left again. Past the first stretch of the tail, a worker thread faults in the pages a little
    // in front of the reader, so that it rarely waits on a page fault, and drops the pages behind it,
    // so that unmapping a whole file read does not cost the reader the time of tearing down every page.
    void MovedTo(std::size_t offset) {
        const std::size_t previous = readerAt;
        readerAt = offset;
        if (size - offset < WORKER_AFTER) {
            // Near the tail, where a read of the last lines ends, the block's pages are asked for in one
            // request before they are scanned; left to page faults, a cold file would be read a little
            // at a time, each fault waiting for its own read.
            const std::size_t begin = offset / pageSize * pageSize;
            const std::size_t end =
                std::min(RoundUp(std::min(previous, size - MAX_READ_PAST) + MAX_READ_PAST), RoundUp(size));
            madvise(static_cast<char*>(address) + begin, end - begin, MADV_WILLNEED);
            return;
        }
        // The block left may have been read up to three bytes past its end.
        const std::size_t release = std::min(RoundUp(previous + MAX_READ_PAST), RoundUp(size));
        const std::size_t populate = offset > POPULATE_AHEAD ? offset - POPULATE_AHEAD : 0;
        {
            const std::lock_guard lock(mutex);
            releaseFrom = std::min(releaseFrom, release);
            populateDownTo = std::min(populateDownTo, populate);
            if (!worker.joinable()) {
                populatedDownTo = offset;
                releasedFrom = RoundUp(size);
                worker = std::thread([this] { Work(); });
                return;
            }
        }
        wake.notify_one();
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override {
        if ((which & std::ios_base::out) != 0) {
            return pos_type(off_type(-1));
        }
        const off_type base = direction == std::ios_base::beg   ? 0
                              : direction == std::ios_base::cur ? gptr() - eback()
                                                                : static_cast<off_type>(size);
        const off_type target = base + offset;
        if (target < 0 || target > static_cast<off_type>(size)) {
            return pos_type(off_type(-1));
        }
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

private:
    static constexpr std::size_t WORKER_AFTER = std::size_t{1} << 20;
    static constexpr std::size_t POPULATE_AHEAD = std::size_t{1} << 21;
    static constexpr std::size_t STEP = std::size_t{1} << 18;
    static constexpr std::size_t MAX_READ_PAST = 4;

    std::size_t RoundUp(std::size_t offset) const { return (offset + pageSize - 1) / pageSize * pageSize; }

    void Work() {
        char* const base = static_cast<char*>(address);
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] {
                return stopping || populatedDownTo > populateDownTo || releasedFrom > releaseFrom;
            });
            if (stopping) {
                return;
            }
            // Pages in front of the reader first: the reader may be waiting for them.
            if (populatedDownTo > populateDownTo) {
                const std::size_t end = populatedDownTo;
                const std::size_t begin = std::max(populateDownTo, end > STEP ? end - STEP : 0);
                lock.unlock();
                Populate(base, begin / pageSize * pageSize, end);
                lock.lock();
                populatedDownTo = begin;
                continue;
            }
            const std::size_t end = releasedFrom;
            const std::size_t begin = std::max(releaseFrom, end > STEP ? end - STEP : 0);
            lock.unlock();
            madvise(base + begin, end - begin, MADV_DONTNEED);
            lock.lock();
            releasedFrom = begin;
        }
    }

    void Populate(char* base, std::size_t begin, std::size_t end) const {
#ifdef MADV_POPULATE_READ
        // Other failures, such as pages past a file cut short, are left for the reader to meet.
        if (madvise(base + begin, end - begin, MADV_POPULATE_READ) == 0 || errno != EINVAL) {
            return;
        }
#endif
        // Kernels without it: a read of each page faults it in.
        for (std::size_t at = begin; at < end; at += pageSize) {
            static_cast<void>(*static_cast<volatile const char*>(base + at));
        }
    }

    void* address;
    std::size_t size;
    std::size_t pageSize;
    // Where the reader's current block starts; only the reader's thread uses it.
    std::size_t readerAt = SIZE_MAX;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    // Guarded by mutex. The reader wants the pages from populateDownTo on faulted in and the pages
    // from releaseFrom on dropped; the worker has done so from populatedDownTo and releasedFrom on.
    std::size_t populateDownTo = SIZE_MAX;
    std::size_t populatedDownTo = SIZE_MAX;
    std::size_t releaseFrom = SIZE_MAX;
    std::size_t releasedFrom = SIZE_MAX;
    bool stopping = false;
};

class MappedFileStream final : public std::istream {
public:
    MappedFileStream(void* address, std::size_t size) : std::istream(nullptr), file(address, size) {
        rdbuf(&file);
    }

private:
    MappedFile file;
};

// Maps a regular, non-empty file; null where it cannot, and the file is then read as a stream.
std::unique_ptr<std::istream> MapFile(const std::filesystem::path& filename) {
    // Without blocking, so that a named pipe is not waited on here as well as by the stream opened for it.
    const int descriptor = open(filename.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return nullptr;
    }
    std::unique_ptr<std::istream> mapped;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* const address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (address != MAP_FAILED) {
            mapped = std::make_unique<MappedFileStream>(address, size);
        }
    }
    close(descriptor);
    return mapped;
}

ReverseLineReader::StreamSource FileSource(std::filesystem::path filename,
                                           ReverseLineReader::FileAccess access) {
    return [filename = std::move(filename), access]() -> std::unique_ptr<std::istream> {
        if (access == ReverseLineReader::FileAccess::Mapped) {
            if (std::unique_ptr<std::istream> mapped = MapFile(filename)) {
                return mapped;
            }
        }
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

ReverseLineReader::ReverseLineReader(std::filesystem::path filename, TextEncoding newEncoding,
                                     FileAccess access)
    : ReverseLineReader(FileSource(std::move(filename), access), std::move(newEncoding)) {}

ReverseLineReader::ReverseLineReader(StreamSource newStreamSource, TextEncoding newEncoding)
    : ReverseLineReader(std::move(newStreamSource), std::move(newEncoding), DEFAULT_BUFFER_SIZE,
                        MAX_BUFFER_SIZE) {}

ReverseLineReader::ReverseLineReader(StreamSource newStreamSource, TextEncoding newEncoding,
                                     std::int32_t newBufferSize)
    : ReverseLineReader(std::move(newStreamSource), std::move(newEncoding), newBufferSize, newBufferSize) {}

ReverseLineReader::ReverseLineReader(StreamSource newStreamSource, TextEncoding newEncoding,
                                     std::int32_t newBufferSize, std::int32_t newMaxBufferSize)
    : streamSource(std::move(newStreamSource)), encoding(std::move(newEncoding)),
      characterStartDetector(DetectorFor(this->encoding)),
      bufferSize(BlockSizeFor(this->encoding, newBufferSize)),
      maxBufferSize(std::max(this->bufferSize, BlockSizeFor(this->encoding, newMaxBufferSize))) {}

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

ReverseLineReader::Enumerator::Enumerator(std::unique_ptr<std::istream> newStream,
                                          const ReverseLineReader& reader)
    : stream(std::move(newStream)), encoding(reader.encoding), blockSize(reader.bufferSize),
      maxBlockSize(reader.maxBufferSize), characterStartDetector(reader.characterStartDetector),
      scanRawBytes(reader.encoding.IsAsciiTransparent()) {}

void ReverseLineReader::Enumerator::Reset() {
    throw NotSupportedError("");
}

void ReverseLineReader::Enumerator::Dispose() {
    phase = Phase::Finished;
    stream.reset();
    mapped = nullptr;
    block = nullptr;
    buffer.reset();
    bufferCapacity = 0;
    charBuffer.reset();
    charBufferCapacity = 0;
    scanText = nullptr;
    reversedPreviousEnd = std::string();
    scratch = std::string();
    lineBreakBits = std::vector<std::uint64_t>();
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
        if (!encoding.IsUtf16()) {
            throw InvalidDataError("Invalid UTF-8 data at start of stream");
        }
        // A low surrogate with nothing before it: the decoder makes it a replacement character that
        // opens the first line. (UTF-8 continuation bytes there are the one UTF-8 failure.)
        DecodeText(scratch, block, static_cast<std::size_t>(leftOverData));
        reversedPreviousEnd.append(scratch.rbegin(), scratch.rend());
        leftOverData = 0;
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
    const auto* mappedFile = dynamic_cast<const MappedFile*>(stream->rdbuf());
    mapped = mappedFile != nullptr ? mappedFile->Data() : nullptr;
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

// Marks the line breaks of text, 64 bytes to a pair of words: bits[2w] has a bit for every carriage
// return or line feed among bytes 64w to 64w + 63, bits[2w + 1] for every line feed. One pass over a
// block then stands for a search per line. Each function marks the whole words of text and returns
// where it stopped; high collects the bytes' high bits.
using MarkWholeWords = std::size_t (*)(const char* text, std::size_t length, std::uint64_t* bits,
                                       std::uint64_t& high);

#if defined(__x86_64__) && defined(__GNUC__)
std::size_t MarkWholeWordsSse2(const char* text, std::size_t length, std::uint64_t* bits,
                               std::uint64_t& high) {
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    __m128i highBytes = _mm_setzero_si128();
    std::size_t k = 0;
    for (; k + 64 <= length; k += 64) {
        std::uint64_t lineFeedMask = 0;
        std::uint64_t breakMask = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k + 16 * part));
            highBytes = _mm_or_si128(highBytes, chunk);
            const __m128i lineFeed = _mm_cmpeq_epi8(chunk, lineFeeds);
            const __m128i lineBreak = _mm_or_si128(lineFeed, _mm_cmpeq_epi8(chunk, carriageReturns));
            lineFeedMask |=
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(lineFeed)))
                << (16 * part);
            breakMask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(lineBreak)))
                         << (16 * part);
        }
        bits[2 * (k / 64)] = breakMask;
        bits[2 * (k / 64) + 1] = lineFeedMask;
    }
    high |= static_cast<std::uint64_t>(_mm_movemask_epi8(highBytes));
    return k;
}

__attribute__((target("avx2"))) std::size_t MarkWholeWordsAvx2(const char* text, std::size_t length,
                                                               std::uint64_t* bits, std::uint64_t& high) {
    const __m256i lineFeeds = _mm256_set1_epi8('\n');
    const __m256i carriageReturns = _mm256_set1_epi8('\r');
    __m256i highBytes = _mm256_setzero_si256();
    std::size_t k = 0;
    for (; k + 64 <= length; k += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + k));
        const __m256i upper = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + k + 32));
        highBytes = _mm256_or_si256(highBytes, _mm256_or_si256(low, upper));
        const __m256i lowLineFeed = _mm256_cmpeq_epi8(low, lineFeeds);
        const __m256i upperLineFeed = _mm256_cmpeq_epi8(upper, lineFeeds);
        const __m256i lowBreak = _mm256_or_si256(lowLineFeed, _mm256_cmpeq_epi8(low, carriageReturns));
        const __m256i upperBreak = _mm256_or_si256(upperLineFeed, _mm256_cmpeq_epi8(upper, carriageReturns));
        bits[2 * (k / 64)] =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(lowBreak)) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(upperBreak))) << 32;
        bits[2 * (k / 64) + 1] =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(lowLineFeed)) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(upperLineFeed))) << 32;
    }
    high |= static_cast<std::uint32_t>(_mm256_movemask_epi8(highBytes));
    return k;
}

MarkWholeWords PickMarkWholeWords() {
    return __builtin_cpu_supports("avx2") ? &MarkWholeWordsAvx2 : &MarkWholeWordsSse2;
}
#else
// Elsewhere the words are marked a byte at a time.
std::size_t MarkWholeWordsPlain(const char*, std::size_t, std::uint64_t*, std::uint64_t&) {
    return 0;
}

MarkWholeWords PickMarkWholeWords() {
    return &MarkWholeWordsPlain;
}
#endif

// Returns whether no byte of text has its high bit set.
bool MarkLineBreaks(const char* text, std::size_t length, std::vector<std::uint64_t>& bits) {
    static const MarkWholeWords markWholeWords = PickMarkWholeWords();
    const std::size_t words = (length + 63) / 64;
    if (bits.size() < 2 * words) {
        bits.resize(2 * words);
    }
    std::uint64_t high = 0;
    std::size_t k = markWholeWords(text, length, bits.data(), high);
    for (; k < length; k += 64) {
        std::uint64_t lineFeedMask = 0;
        std::uint64_t breakMask = 0;
        const std::size_t count = std::min<std::size_t>(64, length - k);
        for (std::size_t at = 0; at < count; ++at) {
            const auto byte = static_cast<unsigned char>(text[k + at]);
            high |= byte & 0x80;
            lineFeedMask |= std::uint64_t{byte == '\n'} << at;
            breakMask |= std::uint64_t{byte == '\n' || byte == '\r'} << at;
        }
        bits[2 * (k / 64)] = breakMask;
        bits[2 * (k / 64) + 1] = lineFeedMask;
    }
    return high == 0;
}

} // namespace

void ReverseLineReader::Enumerator::ReadBlock() {
    bytesToRead = static_cast<std::int32_t>(std::min<std::int64_t>(position, blockSize));
    position -= bytesToRead;
    if (mapped != nullptr) {
        // The bytes carried from the block after this one already follow it in the mapping.
        block = mapped + position;
        static_cast<MappedFile*>(stream->rdbuf())->MovedTo(static_cast<std::size_t>(position));
    } else {
        Reserve(buffer, bufferCapacity, static_cast<std::size_t>(bytesToRead) + MAX_CARRIED_BYTES);
        std::streambuf& input = *stream->rdbuf();
        if (input.pubseekpos(std::streampos(position), std::ios::in) == NO_POSITION) {
            throw NotSupportedError("Unable to seek within stream");
        }
        ReadExactly(input, buffer.get(), bytesToRead);
        // The bytes carried from the block after this one end the character that this block ends with.
        std::memcpy(buffer.get() + bytesToRead, carried, static_cast<std::size_t>(leftOverData));
        block = buffer.get();
    }
    bytesToRead += leftOverData;
    // The next block is read further from the tail: a larger one costs fewer calls. A mapped block
    // costs no copy, and larger ones spend less on keeping the page worker ahead.
    blockSize = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{blockSize} * 2,
                               mapped != nullptr ? std::max(maxBlockSize, MAPPED_BLOCK_SIZE) : maxBlockSize));

    firstCharPosition = 0;
    if (encoding.IsUtf16()) {
        // At most one low surrogate is carried back: it may end a pair begun in the earlier block, and
        // any unit after it starts a character whatever it is.
        firstCharPosition = characterStartDetector(position, block) ? 0 : 2;
    } else {
        // At most three UTF-8 continuation bytes are carried back, as many as a character has; a fourth
        // in a row belongs to no character and starts a replacement character of its own. A block of
        // fewer continuation bytes is carried whole. Either way the decoder sees the same sequences as
        // in a reading of the whole text, so blocks never change the lines.
        while (firstCharPosition < MAX_CARRIED_BYTES && firstCharPosition < bytesToRead &&
               !characterStartDetector(position + firstCharPosition, block + firstCharPosition)) {
            ++firstCharPosition;
        }
    }
    leftOverData = firstCharPosition;

    const char* const bytes = block + firstCharPosition;
    const auto byteCount = static_cast<std::size_t>(bytesToRead - firstCharPosition);
    if (scanRawBytes) {
        // Line breaks are the bytes themselves, and splitting at them never splits a character, so
        // only the lines returned need decoding.
        scanText = bytes;
        charsRead = static_cast<std::int32_t>(byteCount);
    } else {
        Reserve(charBuffer, charBufferCapacity, encoding.MaxDecodedSize(byteCount));
        charsRead = static_cast<std::int32_t>(
            encoding.DecodeInto(std::string_view(bytes, byteCount), charBuffer.get()));
        scanText = charBuffer.get();
        scanTextIsAscii = true;
    }
    const bool ascii = MarkLineBreaks(scanText, static_cast<std::size_t>(charsRead), lineBreakBits);
    if (scanRawBytes) {
        scanTextIsAscii = ascii;
    }
    endExclusive = charsRead;
    i = charsRead - 1;
    scanning = true;
}

std::int32_t ReverseLineReader::Enumerator::LastLineBreak(std::int32_t end, bool& lineFeed) const {
    lineFeed = true;
    if (end <= 0) {
        return -1;
    }
    const std::uint64_t* const bits = lineBreakBits.data();
    auto word = static_cast<std::size_t>(end - 1) / 64;
    const auto below = static_cast<unsigned>(end - static_cast<std::int32_t>(word * 64));
    std::uint64_t breaks =
        bits[2 * word] & (below == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << below) - 1);
    while (breaks == 0) {
        if (word == 0) {
            return -1;
        }
        --word;
        breaks = bits[2 * word];
    }
    const auto bit = static_cast<unsigned>(63 - std::countl_zero(breaks));
    lineFeed = ((bits[2 * word + 1] >> bit) & 1) != 0;
    return static_cast<std::int32_t>(word * 64 + bit);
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
    // Nothing to add when a line break opened the block (that line took the part kept so far) or when
    // the whole block was carried back.
    if (endExclusive > 0) {
        AssignText(scratch, 0, endExclusive);
        reversedPreviousEnd.append(scratch.rbegin(), scratch.rend());
    }
    // These bytes end a character that begins in the next block read; a mapping still holds them.
    if (mapped == nullptr) {
        std::memcpy(carried, block, static_cast<std::size_t>(leftOverData));
    }
}

} // namespace Common
