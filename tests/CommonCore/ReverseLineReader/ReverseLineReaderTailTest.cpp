/*
 * Checks that taking the last 2000 lines of a gigabyte costs reading little more than those lines.
 * One test uses a stream that makes up its bytes on demand and logs reads and seeks; the other
 * uses a sparse file and the system's count of bytes read by the process. Both put the same 2500
 * entries at the end and compare the cost with the size of the lines kept.
 */
#include "TestStreams.h"

#include "CommonCore/ReverseLineReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Common::ReverseLineReader;
using Common::TextEncoding;
using namespace ReverseLineReaderTesting;

namespace {

constexpr std::int64_t GIGABYTE = std::int64_t{1} << 30;
constexpr int LINES_TO_SAVE = 2000;

std::string EntryLine(int index) {
    return "NORMAL: 2026-01-02 10:11:12 entry number " + std::to_string(index);
}

// 2500 log entries; the last 2000 of them are what a cut of the log keeps.
std::string TailText() {
    std::string text;
    for (int k = 0; k < 2500; ++k) {
        text += EntryLine(k) + "\n";
    }
    return text;
}

// Steps back from the final break, one break per line. For "a\nb\nc\n" and 2 it goes from 5 to 3
// to 1 and returns 6 - 1 - 1 = 4, the size of "b\nc\n". The text must end in a line feed and hold
// more than count lines.
std::int64_t BytesOfLastLines(const std::string& text, int count) {
    std::size_t start = text.size() - 1;
    for (int seen = 0; seen < count; ++seen) {
        start = text.rfind('\n', start - 1);
    }
    return static_cast<std::int64_t>(text.size() - start - 1);
}

std::vector<std::string> TakeLines(const ReverseLineReader& reader, int count) {
    std::vector<std::string> lines;
    ReverseLineReader::Enumerator enumerator = reader.GetEnumerator();
    // The count is tested first, so no advance is made beyond the last line wanted.
    while (static_cast<int>(lines.size()) < count && enumerator.MoveNext()) {
        lines.push_back(enumerator.Current());
    }
    return lines;
}

void ExpectLastEntries(const std::vector<std::string>& lines) {
    // A failure here leaves only this helper, so a caller still goes on to its clean-up.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(LINES_TO_SAVE));
    EXPECT_EQ(lines.front(), EntryLine(2499));
    EXPECT_EQ(lines.back(), EntryLine(500));
}

// Bytes this process has read through read system calls, or -1 where the platform does not say.
std::int64_t ProcessBytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    // If the file cannot be opened the first extraction fails and -1 is returned.
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

} // namespace

TEST(ReverseLineReaderTail, LastLinesOfAGigabyteStreamReadOnlyItsTail) {
    const std::string tail = TailText();
    const auto tailSize = static_cast<std::int64_t>(tail.size());
    // A gigabyte of 64-byte filler lines in front of the real entries, made up as it is read.
    const std::int64_t size = GIGABYTE + tailSize;
    StreamLog log;
    const auto source = [&]() -> std::unique_ptr<std::istream> {
        return std::make_unique<VirtualStream>(
            size,
            [&](std::int64_t position, char* out, std::size_t count) {
                for (std::size_t k = 0; k < count; ++k) {
                    const std::int64_t at = position + static_cast<std::int64_t>(k);
                    // A gigabyte is a multiple of 64, so the last filler byte is a line feed and
                    // entry 0 starts a line of its own.
                    out[k] = at >= GIGABYTE  ? tail[static_cast<std::size_t>(at - GIGABYTE)]
                             : at % 64 == 63 ? '\n'
                                             : 'f';
                }
            },
            log);
    };

    ExpectLastEntries(TakeLines(ReverseLineReader(source, TextEncoding::Utf8()), LINES_TO_SAVE));

    const std::int64_t kept = BytesOfLastLines(tail, LINES_TO_SAVE);
    // The kept lines are 500 of 45 bytes and 1500 of 46, 91500 in all, so at most 183000 bytes may
    // be read.
    EXPECT_LE(log.bytesRead, 2 * kept) << "kept lines: " << kept << " bytes";
    EXPECT_GE(log.lowestSeek, size - 2 * kept);
    EXPECT_EQ(log.closed, 1);
}

TEST(ReverseLineReaderTail, LastLinesOfAGigabyteFileReadOnlyItsTail) {
    const std::int64_t before = ProcessBytesRead();
    if (before < 0) {
        GTEST_SKIP() << "the platform does not count the bytes a process reads";
    }
    const auto path = TempFile("ReverseLineReaderGigabyte.txt");
    const std::string tail = TailText();
    { std::ofstream file(path, std::ios::binary | std::ios::trunc); }
    // A sparse gigabyte of zero bytes takes no disk space; the real entries follow it.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(GIGABYTE));
    {
        std::ofstream file(path, std::ios::binary | std::ios::app);
        file << tail;
    }

    // Taken after the file is written, so that only the reverse reading is measured.
    const std::int64_t start = ProcessBytesRead();
    ExpectLastEntries(TakeLines(ReverseLineReader(path), LINES_TO_SAVE));
    const std::int64_t read = ProcessBytesRead() - start;
    std::filesystem::remove(path);

    // Reading the counter itself costs a few hundred bytes.
    EXPECT_LE(read, 2 * BytesOfLastLines(tail, LINES_TO_SAVE) + 4096);
}
